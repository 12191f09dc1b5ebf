/*
 * Turns JSON text into typed field values and keeps the first error met. Open parses the text
 * once, and each Read fetches its member through Member, checks the JSON type and assigns the
 * field only if that passes. Once Fail has stored an error, Member returns null, so later Reads
 * change nothing and a caller can check Failed once after a run of them.
 */
#include "progress/SavedRecordReader.h"

#include <fmt/format.h>

#include <limits>

namespace Zolta {

std::optional<SavedRecordReader> SavedRecordReader::Open(std::string_view text, std::string& error) {
  // The false argument turns off parse exceptions, so malformed text comes back as a discarded
  // value.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  return SavedRecordReader(std::move(parsed));
}

const nlohmann::json* SavedRecordReader::Member(const char* name) {
  if (Failed()) return nullptr;
  auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

void SavedRecordReader::Fail(std::string_view what, std::string_view expected) {
  // Keeps the first error; later ones would hide the cause.
  if (Failed()) return;
  // An empty expected means what is already a whole message, as ReadObjects passes for a nested
  // error.
  error = expected.empty() ? std::string(what) : fmt::format("\"{}\" is not {}", what, expected);
}

std::optional<int32_t> SavedRecordReader::Integer(const nlohmann::json& value, std::string_view what) {
  constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
  constexpr int64_t highest = std::numeric_limits<int32_t>::max();
  // Unsigned values are compared before any signed conversion, which could wrap a huge one into
  // range. 2147483647 passes, 2147483648 fails, and so does 3.0, being a float.
  bool fits = (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(highest)) ||
              (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= lowest &&
               value.get<int64_t>() <= highest);
  if (!fits) {
    Fail(what, "a 32-bit integer");
    return std::nullopt;
  }
  return static_cast<int32_t>(value.get<int64_t>());
}

void SavedRecordReader::Read(const char* name, bool& field) {
  const nlohmann::json* value = Member(name);
  if (!value) return;
  if (!value->is_boolean()) return Fail(name, "true or false");
  field = value->get<bool>();
}

void SavedRecordReader::Read(const char* name, int32_t& field) {
  const nlohmann::json* value = Member(name);
  if (!value) return;
  if (std::optional<int32_t> number = Integer(*value, name)) field = *number;
}

void SavedRecordReader::Read(const char* name, std::string& field) {
  const nlohmann::json* value = Member(name);
  if (!value) return;
  if (!value->is_string()) return Fail(name, "a string");
  field = value->get<std::string>();
}

}  // namespace Zolta
