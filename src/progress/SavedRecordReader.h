#pragma once
// Reads a saved JSON record member by member into a record's fields: a member that is absent
// leaves its field as it was, a member the record does not know is never looked at, and a
// member of the wrong type (or a number outside 32 bits) marks the whole text unreadable.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Zolta {

class SavedRecordReader {
 public:
  // The reader over text when it is one JSON object; nullopt (with why in error) otherwise.
  static std::optional<SavedRecordReader> Open(std::string_view text, std::string& error);
  explicit SavedRecordReader(nlohmann::json object) : object(std::move(object)) {}

  void Read(const char* name, bool& field);
  void Read(const char* name, int32_t& field);
  void Read(const char* name, std::string& field);
  template <class E>
    requires std::is_enum_v<E>
  void Read(const char* name, E& field) {
    int32_t number = static_cast<int32_t>(field);
    Read(name, number);
    field = static_cast<E>(number);
  }
  template <class E>
    requires std::is_enum_v<E>
  void Read(const char* name, std::vector<E>& field);
  // Each object of the array member name, read by readElement(reader, element).
  template <class T, class ReadElement>
  void ReadObjects(const char* name, std::vector<T>& field, ReadElement readElement);

  bool Failed() const { return !error.empty(); }
  const std::string& Error() const { return error; }

 private:
  const nlohmann::json* Member(const char* name);
  // The member as a 32-bit integer; nullopt (and the error noted) when it is not one.
  std::optional<int32_t> Integer(const nlohmann::json& value, std::string_view what);
  void Fail(std::string_view what, std::string_view expected);

  nlohmann::json object;
  std::string error;
};

template <class E>
  requires std::is_enum_v<E>
void SavedRecordReader::Read(const char* name, std::vector<E>& field) {
  const nlohmann::json* list = Member(name);
  if (!list) return;
  if (!list->is_array()) return Fail(name, "an array");
  std::vector<E> values;
  for (const nlohmann::json& element : *list) {
    std::optional<int32_t> number = Integer(element, name);
    if (!number) return;
    values.push_back(static_cast<E>(*number));
  }
  field = std::move(values);
}

template <class T, class ReadElement>
void SavedRecordReader::ReadObjects(const char* name, std::vector<T>& field, ReadElement readElement) {
  const nlohmann::json* list = Member(name);
  if (!list) return;
  if (!list->is_array()) return Fail(name, "an array");
  std::vector<T> values;
  for (const nlohmann::json& element : *list) {
    if (!element.is_object()) return Fail(name, "an array of objects");
    SavedRecordReader reader(element);
    T value{};
    readElement(reader, value);
    if (reader.Failed()) return Fail("in \"" + std::string(name) + "\": " + reader.error, "");
    values.push_back(std::move(value));
  }
  field = std::move(values);
}

}  // namespace Zolta
