/*
 * Parses an answer and copies typed members out of it, collecting trouble in reason instead of
 * throwing. An empty reason means readable, so callers can read several members in a row and check
 * Readable() once at the end. A member of the wrong type leaves the caller's output value
 * untouched.
 */
#include "platform_client/AnswerReader.h"

#include <limits>

namespace Vexa {

namespace {

// "[json.exception.parse_error.101] parse error at ..." without the bracketed id.
std::string ShortReason(const char* what) {
  std::string_view text(what);
  if (!text.empty() && text.front() == '[') {
    // Cuts after the first "] ", so "[id] parse error" becomes "parse error"; text without that
    // mark stays whole.
    size_t close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  return std::string(text);
}

}  // namespace

AnswerReader::AnswerReader(std::string_view text) {
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {  // a bad text, or a number too large for a double
    // After a failed parse root stays a JSON null, in which lookups find no members.
    Reject(ShortReason(error.what()));
    return;
  }
  if (!root.is_object()) Reject("the answer is not a JSON object");
}

void AnswerReader::Reject(std::string why) {
  // Later problems are often consequences of the first, so only the first is kept.
  if (reason.empty()) reason = std::move(why);
}

const nlohmann::json* AnswerReader::Member(const nlohmann::json& object, const char* name) const {
  // A JSON null counts as absent, which spares the readers a separate case; find on a non-object
  // also yields end().
  auto found = object.find(name);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

bool AnswerReader::Text(const nlohmann::json& object, const char* name, std::string& out) {
  const nlohmann::json* member = Member(object, name);
  if (!member) return false;
  if (!member->is_string()) {
    Reject(std::string("\"") + name + "\" is not a text");
    return false;
  }
  out = member->get<std::string>();
  return true;
}

void AnswerReader::Integer(const nlohmann::json& object, const char* name, int& out) {
  const nlohmann::json* member = Member(object, name);
  if (!member) return;
  bool fits = false;
  // Unsigned is tested first because is_number_integer is true for it too, and a huge unsigned
  // value could turn negative as a long long. With a 32-bit int, 2147483648 is refused, and so is
  // 3.0, which parses as floating point.
  if (member->is_number_unsigned()) {
    fits = member->get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
  } else if (member->is_number_integer()) {
    long long value = member->get<long long>();
    fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
  }
  if (!fits) return Reject(std::string("\"") + name + "\" is not a whole number");
  out = member->get<int>();
}

const nlohmann::json* AnswerReader::Array(const nlohmann::json& object, const char* name) {
  const nlohmann::json* member = Member(object, name);
  // An absent member also returns null but leaves the answer readable.
  if (member && !member->is_array()) {
    Reject(std::string("\"") + name + "\" is not a list");
    return nullptr;
  }
  return member;
}

}  // namespace Vexa
