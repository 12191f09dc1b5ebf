#include "engine/content/PlainJsonScan.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Deeper documents go to the full parser, which reads them without recursing.
constexpr int MaxScanDepth = 64;
static_assert(MaxScanDepth < PlainJsonAllLevels);

class Scanner {
 public:
  Scanner(std::string_view text, int keptLevels) : text(text), keptLevels(keptLevels) {}

  bool Document(Json& out) {
    SkipSpace();
    if (!Value(0, &out)) return false;
    SkipSpace();
    return at == text.size();
  }

 private:
  bool AtEnd() const { return at >= text.size(); }
  char Peek() const { return AtEnd() ? '\0' : text[at]; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at;
    return true;
  }

  // Content files are indented with spaces: a run of them is passed eight at a time.
  void SkipSpace() {
    while (at < text.size()) {
      const char c = text[at];
      if (c == ' ') {
        ++at;
        while (at + 8 <= text.size() && Word(at) == Ones * ' ') at += 8;
        while (at < text.size() && text[at] == ' ') ++at;
        continue;
      }
      if (c != '\n' && c != '\r' && c != '\t') return;
      ++at;
    }
  }

  static constexpr uint64_t Ones = 0x0101010101010101;
  static constexpr uint64_t Highs = 0x8080808080808080;
  uint64_t Word(size_t from) const {
    uint64_t word;
    std::memcpy(&word, text.data() + from, sizeof word);
    return word;
  }
  // Whether a byte of word is below limit (at most 0x80); exact for any word.
  static bool HasByteBelow(uint64_t word, unsigned limit) { return ((word - Ones * limit) & ~word & Highs) != 0; }
  static bool HasByte(uint64_t word, char c) { return HasByteBelow(word ^ (Ones * static_cast<unsigned char>(c)), 1); }
  static bool IsPlainWord(uint64_t word) {
    return (word & Highs) == 0 && !HasByteBelow(word, 0x20) && !HasByte(word, '"') && !HasByte(word, '\\');
  }
  // The end of the run of plain characters starting at from: eight at a time, then one by one.
  size_t PlainRunEnd(size_t from) const {
    while (from + 8 <= text.size() && IsPlainWord(Word(from))) from += 8;
    while (from < text.size() && IsPlainCharacter(text[from])) ++from;
    return from;
  }

  // out null: checked and dropped.
  bool Value(int depth, Json* out) {
    switch (Peek()) {
      case '{': return Object(depth + 1, out);
      case '[': return Array(depth + 1, out);
      case '"': {
        if (!out) return String(nullptr);
        std::string value;
        if (!String(&value)) return false;
        *out = std::move(value);
        return true;
      }
      case 't': return Literal("true", out, Json(true));
      case 'f': return Literal("false", out, Json(false));
      case 'n': return Literal("null", out, Json(nullptr));
      default: return Number(out);
    }
  }

  bool Literal(std::string_view word, Json* out, Json value) {
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    if (out) *out = std::move(value);
    return true;
  }

  static constexpr std::array<bool, 256> PlainCharacters = [] {
    std::array<bool, 256> plain{};
    for (int code = 0x20; code < 0x80; ++code) plain[code] = code != '"' && code != '\\';
    return plain;
  }();
  static bool IsPlainCharacter(char c) { return PlainCharacters[static_cast<unsigned char>(c)]; }

  // out null: checked only.
  bool String(std::string* out) {
    ++at;  // the opening quote
    while (!AtEnd()) {
      const size_t run = at;
      at = PlainRunEnd(at);
      if (out) out->append(text.data() + run, at - run);
      if (Take('"')) return true;
      char escaped = 0;
      if (!Take('\\') || !Escape(escaped)) return false;
      if (out) *out += escaped;
    }
    return false;
  }

  bool Escape(char& plain) {
    if (AtEnd()) return false;
    switch (text[at++]) {
      case '"': plain = '"'; return true;
      case '\\': plain = '\\'; return true;
      case '/': plain = '/'; return true;
      case 'b': plain = '\b'; return true;
      case 'f': plain = '\f'; return true;
      case 'n': plain = '\n'; return true;
      case 'r': plain = '\r'; return true;
      case 't': plain = '\t'; return true;
      default: return false;
    }
  }

  bool Digits() {
    const size_t start = at;
    while (IsDigit(Peek())) ++at;
    return at > start;
  }

  // JSON's number grammar; a value a double cannot hold gets no answer.
  bool Number(Json* out) {
    const size_t start = at;
    Take('-');
    if (!Take('0') && !Digits()) return false;
    bool whole = true;
    if (Take('.')) {
      whole = false;
      if (!Digits()) return false;
    }
    bool exponent = false;
    if (Take('e') || Take('E')) {
      whole = false;
      exponent = true;
      if (!Take('+')) Take('-');
      if (!Digits()) return false;
    }
    // Without an exponent, only a number of more than 308 digits is beyond a double.
    if (!out && !exponent && at - start < 300) return true;
    const char* first = text.data() + start;
    const char* last = text.data() + at;
    // Whole numbers as the full parser keeps them: unsigned when not negative, signed when negative.
    if (whole && (*first == '-' ? Parsed<std::int64_t>(first, last, out) : Parsed<std::uint64_t>(first, last, out)))
      return true;
    return Parsed<double>(first, last, out);
  }

  // The whole of first..last as a Kind, or false when it does not fit one.
  template <class Kind>
  static bool Parsed(const char* first, const char* last, Json* out) {
    Kind value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return false;
    if (out) *out = value;
    return true;
  }

  // depth: 1 for the top level; containers deeper than keptLevels are kept empty. Members
  // and elements wait on a stack shared by the open containers and move into theirs at its
  // end, so each container is allocated once at its full size.
  bool Object(int depth, Json* out) {
    if (depth > MaxScanDepth) return false;
    ++at;
    if (out) *out = Json::object();
    const bool keep = out && depth <= keptLevels;
    const size_t base = members.size();
    SkipSpace();
    if (Take('}')) return true;
    while (true) {
      if (Peek() != '"') return false;
      std::string key;
      if (!String(keep ? &key : nullptr)) return false;
      SkipSpace();
      if (!Take(':')) return false;
      SkipSpace();
      Json value;
      if (!Value(depth, keep ? &value : nullptr)) return false;
      if (keep) KeepMember(base, std::move(key), std::move(value));
      SkipSpace();
      if (Take('}')) break;
      if (!Take(',')) return false;
      SkipSpace();
    }
    if (keep) MoveMembers(base, out->get_ref<Json::object_t&>());
    return true;
  }

  // A key met again keeps its first place and takes the later value, as with the full parser.
  void KeepMember(size_t base, std::string&& key, Json&& value) {
    for (size_t i = base; i < members.size(); ++i) {
      if (members[i].first == key) {
        members[i].second = std::move(value);
        return;
      }
    }
    members.emplace_back(std::move(key), std::move(value));
  }

  void MoveMembers(size_t base, Json::object_t& object) {
    object.reserve(members.size() - base);
    for (size_t i = base; i < members.size(); ++i)
      object.Container::emplace_back(std::move(members[i].first), std::move(members[i].second));
    members.resize(base);
  }

  bool Array(int depth, Json* out) {
    if (depth > MaxScanDepth) return false;
    ++at;
    if (out) *out = Json::array();
    const bool keep = out && depth <= keptLevels;
    const size_t base = elements.size();
    SkipSpace();
    if (Take(']')) return true;
    while (true) {
      Json value;
      if (!Value(depth, keep ? &value : nullptr)) return false;
      if (keep) elements.push_back(std::move(value));
      SkipSpace();
      if (Take(']')) break;
      if (!Take(',')) return false;
      SkipSpace();
    }
    if (keep) {
      Json::array_t& array = out->get_ref<Json::array_t&>();
      array.reserve(elements.size() - base);
      std::move(elements.begin() + static_cast<std::ptrdiff_t>(base), elements.end(), std::back_inserter(array));
      elements.resize(base);
    }
    return true;
  }

  std::string_view text;
  const int keptLevels;
  size_t at = 0;
  std::vector<std::pair<std::string, Json>> members;
  std::vector<Json> elements;
};

}  // namespace

std::optional<Json> ScanPlainJson(std::string_view text, int keptLevels) {
  Json document;
  if (!Scanner(text, keptLevels).Document(document)) return std::nullopt;
  return document;
}

}  // namespace Engine
