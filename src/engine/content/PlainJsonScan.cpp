#include "engine/content/PlainJsonScan.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine {
namespace {

// Deeper documents go to the full parser, which reads them without recursing.
constexpr int MaxScanDepth = 64;
static_assert(MaxScanDepth < PlainJsonAllLevels);

class Scanner {
 public:
  Scanner(std::string_view text, int keptLevels, JsonTreeBuilder& tree) : text(text), keptLevels(keptLevels), tree(tree) {}

  bool Document() {
    SkipSpace();
    if (!Value(0, true)) return false;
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
        at = RunEnd(at, [](uint64_t word) { return HasByteAbove(word ^ (Ones * ' '), 0); }, [](char c) { return c == ' '; });
        continue;
      }
      if (c != '\n' && c != '\r' && c != '\t') return;
      ++at;
    }
  }

  static constexpr uint64_t Ones = 0x0101010101010101;
  static constexpr uint64_t Highs = 0x8080808080808080;
  // Eight characters, the first in the lowest byte: a borrow or carry then runs toward the
  // later ones.
  uint64_t Word(size_t from) const {
    uint64_t word;
    std::memcpy(&word, text.data() + from, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
  }
  // The high bit of each byte of word below limit (at most 0x80). Past the first such byte
  // others may be marked falsely (a borrow runs on), so only the lowest mark is exact.
  static uint64_t BytesBelow(uint64_t word, unsigned limit) { return (word - Ones * limit) & ~word & Highs; }
  static uint64_t BytesEqual(uint64_t word, char c) { return BytesBelow(word ^ (Ones * static_cast<unsigned char>(c)), 1); }
  // Whether a byte of word is above limit (below 0x80); exact.
  static uint64_t HasByteAbove(uint64_t word, unsigned limit) {
    return (((word & ~Highs) + Ones * (0x7f - limit)) | word) & Highs;
  }
  static uint64_t NotPlainBytes(uint64_t word) {
    return (word & Highs) | BytesBelow(word, 0x20) | BytesEqual(word, '"') | BytesEqual(word, '\\');
  }
  // The end of the run starting at from whose words have no byte marked and whose last
  // characters all pass: eight at a time, the first word with a mark ending it at that byte.
  template <class Marks, class Passes>
  size_t RunEnd(size_t from, Marks marks, Passes passes) const {
    for (; from + 8 <= text.size(); from += 8) {
      const uint64_t marked = marks(Word(from));
      if (marked) return from + FirstMarked(marked);
    }
    while (from < text.size() && passes(text[from])) ++from;
    return from;
  }
  // The place in its word of the first byte marked.
  static size_t FirstMarked(uint64_t marked) { return static_cast<size_t>(std::countr_zero(marked)) / 8; }
  size_t PlainRunEnd(size_t from) const { return RunEnd(from, NotPlainBytes, IsPlainCharacter); }

  // kept: the value goes into the tree; otherwise it is checked and dropped.
  bool Value(int depth, bool kept) {
    switch (Peek()) {
      case '{': return Container(depth + 1, kept, true);
      case '[': return Container(depth + 1, kept, false);
      case '"': return String(kept);
      case 't': return Literal("true", kept, [&] { tree.Boolean(true); });
      case 'f': return Literal("false", kept, [&] { tree.Boolean(false); });
      case 'n': return Literal("null", kept, [&] { tree.Null(); });
      default: return Number(kept);
    }
  }

  template <class Keep>
  bool Literal(std::string_view word, bool kept, Keep keep) {
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    if (kept) keep();
    return true;
  }

  static constexpr std::array<bool, 256> PlainCharacters = [] {
    std::array<bool, 256> plain{};
    for (int code = 0x20; code < 0x80; ++code) plain[code] = code != '"' && code != '\\';
    return plain;
  }();
  static bool IsPlainCharacter(char c) { return PlainCharacters[static_cast<unsigned char>(c)]; }

  // A string without escapes points into the text; one with them is decoded into a copy.
  bool String(bool kept) {
    const size_t start = ++at;  // past the opening quote
    at = PlainRunEnd(at);
    if (Take('"')) {
      if (kept) tree.TextString(start, at - 1 - start);
      return true;
    }
    std::string decoded(text.substr(start, at - start));
    while (true) {
      char escaped = 0;
      if (!Take('\\') || !Escape(escaped)) return false;
      decoded += escaped;
      const size_t run = at;
      at = PlainRunEnd(at);
      decoded.append(text.data() + run, at - run);
      if (Take('"')) break;
    }
    if (kept) tree.OwnString(std::move(decoded));
    return true;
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
  bool Number(bool kept) {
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
    if (!kept && !exponent && at - start < 300) return true;
    const char* first = text.data() + start;
    const char* last = text.data() + at;
    // Whole numbers as the full parser keeps them: unsigned when not negative, signed when negative.
    if (whole && (*first == '-' ? Parsed<std::int64_t>(first, last, kept) : Parsed<std::uint64_t>(first, last, kept)))
      return true;
    if (!exponent && ShortDecimal(first, last, kept)) return true;
    return Parsed<double>(first, last, kept);
  }

  // A decimal of at most 15 digits, such as -0.445: its digits and the power of ten that
  // divides them are both exact doubles, so the one division rounds as a full parse would.
  bool ShortDecimal(const char* first, const char* last, bool kept) {
    const bool negative = *first == '-';
    uint64_t digits = 0;
    int count = 0, fraction = 0;
    for (const char* c = first + negative; c != last; ++c) {
      if (*c == '.') {
        fraction = static_cast<int>(last - c - 1);
        continue;
      }
      digits = digits * 10 + static_cast<uint64_t>(*c - '0');
      if (++count > 15) return false;
    }
    static constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double value = static_cast<double>(digits) / Powers[fraction];
    if (kept) tree.Float(negative ? -value : value);
    return true;
  }

  // The whole of first..last as a Kind, or false when it does not fit one.
  template <class Kind>
  bool Parsed(const char* first, const char* last, bool kept) {
    Kind value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return false;
    if (!kept) return true;
    if constexpr (std::is_same_v<Kind, double>) tree.Float(value);
    else if constexpr (std::is_signed_v<Kind>) tree.Signed(value);
    else tree.Unsigned(value);
    return true;
  }

  // depth: 1 for the top level; containers deeper than keptLevels are kept empty. A key
  // written twice stays twice: the tree's readers take the later value.
  bool Container(int depth, bool kept, bool object) {
    if (depth > MaxScanDepth) return false;
    ++at;
    const size_t place = kept ? tree.Open(object) : 0;
    const bool keep = kept && depth <= keptLevels;
    const char close = object ? '}' : ']';
    size_t members = 0;
    SkipSpace();
    if (!Take(close)) {
      while (true) {
        if (object && !Key(keep)) return false;
        if (!Value(depth, keep)) return false;
        ++members;
        SkipSpace();
        if (Take(close)) break;
        if (!Take(',')) return false;
        SkipSpace();
      }
    }
    if (kept) tree.Close(place, keep ? members : 0);
    return true;
  }

  bool Key(bool kept) {
    if (Peek() != '"' || !String(kept)) return false;
    SkipSpace();
    if (!Take(':')) return false;
    SkipSpace();
    return true;
  }

  std::string_view text;
  const int keptLevels;
  JsonTreeBuilder& tree;
  size_t at = 0;
};

}  // namespace

bool ScanPlainJson(JsonDocument& document, int keptLevels) {
  JsonTreeBuilder tree(document);
  // Indented content holds a value in about every ten characters.
  if (keptLevels == PlainJsonAllLevels) tree.Reserve(document.Text().size() / 10 + 1);
  if (Scanner(document.Text(), keptLevels, tree).Document()) return true;
  tree.Clear();
  return false;
}

}  // namespace Engine
