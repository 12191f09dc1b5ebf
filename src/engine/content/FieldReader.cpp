/*
 * Turns the members of a parsed JSON object into typed C++ values, one Visit call per field. A
 * Visit looks its key up through Find, which also records the name asked for and marks the key as
 * used; a missing key leaves the target as it was, and a wrong kind or range throws through Fail.
 * Lists and structs get nested readers that share the ReadContext but keep their own marks.
 * CheckAllConsumed compares those marks with the object's keys, so it has to run after the fields
 * have been visited.
 */
#include "engine/content/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/Spelling.h"

namespace Engine {
namespace {

constexpr int64_t Int32Low = std::numeric_limits<int32_t>::min();
constexpr int64_t Int32High = std::numeric_limits<int32_t>::max();

// Unsigned values are tested first because is_number_integer holds for them too:
// 18446744073709551615 read as int64_t would turn into -1 and pass. Doubles are refused, even
// whole ones.
bool FitsInt32(const JsonNode& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(Int32High);
  if (!value.is_number_integer()) return false;
  const int64_t whole = value.get<int64_t>();
  return whole >= Int32Low && whole <= Int32High;
}

}  // namespace

// Keeps references to the node and the context, so both must outlive the reader.
FieldReader::FieldReader(const JsonNode& object, ReadContext& context, Where where)
    : object(object), context(context), where(std::move(where)) {
  // The parameter where has been moved from by now, so the message takes the member.
  if (!object.is_object()) throw ContentError::At(context.file, this->where.Text(), "expected a JSON object");
}

FieldReader::FieldReader(ListElement, const JsonNode& value, ReadContext& context, Where where)
    : object(value), isListElement(true), context(context), where(std::move(where)) {}

void FieldReader::Fail(const std::string& field, const std::string& what) const {
  // List elements have no name of their own; where already ends in "list[i]".
  throw ContentError::At(context.file, where.Text(), field.empty() ? what : "field \"" + field + "\": " + what);
}

// Stops at the first key, in document order, that is neither marked nor in ignored. The index must
// count items() just as Find does, since marks go by place and not by name.
void FieldReader::CheckAllConsumed(std::initializer_list<const char*> ignored) const {
  size_t index = 0;
  for (const auto& [key, value] : object.items()) {
    if (IsConsumed(index++)) continue;
    if (std::any_of(ignored.begin(), ignored.end(), [&key = key](const char* k) { return key == k; })) continue;
    std::vector<std::string_view> known(ignored.begin(), ignored.end());
    // fieldNameCount also counts the names in laterFieldNames, hence the cap: of 30 names asked
    // for, 24 come from the array and 6 from the list. Array slots past the count are
    // uninitialised.
    known.insert(known.end(), firstFieldNames.begin(),
                 firstFieldNames.begin() + std::min(fieldNameCount, firstFieldNames.size()));
    known.insert(known.end(), laterFieldNames.begin(), laterFieldNames.end());
    const std::string name(key);
    throw ContentError::At(context.file, where.Text(), "unknown field \"" + name + "\"" + DidYouMean(name, known));
  }
}

// A key written twice gives its later value, and both are read.
const JsonNode* FieldReader::Find(const char* name) {
  NoteFieldName(name);
  // A list element has no keys to search: the empty name gives the value itself, and other names
  // count as absent.
  if (isListElement) return *name ? nullptr : &object;
  const std::string_view wanted(name);
  const JsonNode* found = nullptr;
  size_t index = 0;
  for (const auto& [key, value] : object.items()) {
    // The loop does not stop at a match: with a key written twice, a copy left unmarked would be
    // reported as unknown by CheckAllConsumed.
    if (key == wanted) {
      MarkConsumed(index);
      found = &value;
    }
    ++index;
  }
  return found;
}

void FieldReader::NoteFieldName(const char* name) {
  if (fieldNameCount < firstFieldNames.size())
    firstFieldNames[fieldNameCount] = name;
  else
    laterFieldNames.push_back(name);
  ++fieldNameCount;
}

void FieldReader::MarkConsumed(size_t keyIndex) {
  // Shifting a 64-bit value by 64 or more is undefined, so places from 64 on go to the list. Place
  // 3 sets bit 3, which adds 8 to the mask.
  if (keyIndex < 64)
    consumedFirst |= uint64_t{1} << keyIndex;
  else
    consumedLater.push_back(keyIndex);
}

bool FieldReader::IsConsumed(size_t keyIndex) const {
  if (keyIndex < 64) return (consumedFirst >> keyIndex) & 1;
  return std::find(consumedLater.begin(), consumedLater.end(), keyIndex) != consumedLater.end();
}

// Compares as a double, before narrowing: 1e39 is refused, while 1e-60 passes and becomes 0 as a
// float.
bool IsFloat(const JsonNode& value) {
  return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

void FieldReader::Visit(const char* name, int32_t& v) {
  const JsonNode* j = Find(name);
  if (!j) return;
  if (!j->is_number()) Fail(name, "expected a number");
  // Whole numbers past 64 bits arrive as doubles; those are out of range, not fractions.
  const double value = j->get<double>();
  // Chooses the message for a number held as a double: 1e20 is whole and beyond the range, so it
  // goes on to the range error, while 1.5 is told to be a whole number, and so is 2.0.
  const bool beyond = std::trunc(value) == value && (value < Int32Low || value > Int32High);
  if (!j->is_number_integer() && !beyond) Fail(name, "expected a whole number");
  // The exact test, made on the stored integer before it is narrowed: 2147483648 fails here.
  if (!FitsInt32(*j))
    Fail(name, "the number " + j->dump() + " is out of range (" + std::to_string(Int32Low) + " to " +
                   std::to_string(Int32High) + ")");
  v = j->get<int32_t>();
}

void FieldReader::Visit(const char* name, float& v) {
  const JsonNode* j = Find(name);
  if (!j) return;
  if (!j->is_number()) Fail(name, "expected a number");
  if (!IsFloat(*j)) Fail(name, "the number " + j->dump() + " is too large");
  v = j->get<float>();
}

void FieldReader::Visit(const char* name, bool& v) {
  const JsonNode* j = Find(name);
  if (!j) return;
  if (!j->is_boolean()) Fail(name, "expected true or false");
  v = j->get<bool>();
}


void FieldReader::Visit(const char* name, std::string& v) {
  const JsonNode* j = Find(name);
  if (!j) return;
  if (!j->is_string()) Fail(name, "expected a string");
  v = j->get<std::string>();
}

// out needs room for max floats. A shorter array leaves the remaining slots at the caller's
// defaults, and a failure partway leaves the earlier slots already written.
void FieldReader::ReadFloats(const char* name, const JsonNode& j, float* out, size_t min, size_t max, const char* what) {
  if (!j.is_array() || j.size() < min || j.size() > max) Fail(name, std::string("expected ") + what);
  for (const JsonNode& number : j) {
    if (!number.is_number()) Fail(name, std::string("expected ") + what);
    if (!IsFloat(number)) Fail(name, "the number " + number.dump() + " is too large");
    *out++ = number.get<float>();
  }
}

// Writes through &v.x, which relies on the components lying side by side from x on.
void FieldReader::Visit(const char* name, Vector2& v) {
  if (const JsonNode* j = Find(name)) ReadFloats(name, *j, &v.x, 2, 2, "an array of 2 numbers");
}

void FieldReader::Visit(const char* name, Vector3& v) {
  if (const JsonNode* j = Find(name)) ReadFloats(name, *j, &v.x, 3, 3, "an array of 3 numbers");
}

void FieldReader::Visit(const char* name, Quaternion& v) {
  // Three numbers are Euler degrees; four are x, y, z, w.
  float values[4] = {0, 0, 0, 1};
  const JsonNode* j = Find(name);
  if (!j) return;
  ReadFloats(name, *j, values, 3, 4, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
  // The constructor takes w first though the file puts it last, so values[3] leads. Normalising
  // turns [0, 0, 0, 2] into w = 1.
  v = j->size() == 3 ? Math::Euler(values[0], values[1], values[2])
                     : glm::normalize(Quaternion(values[3], values[0], values[1], values[2]));
}

void FieldReader::Visit(const char* name, Color& v) {
  // The preset 1 in the last slot is the alpha of a colour given as three numbers.
  float values[4] = {1, 1, 1, 1};
  const JsonNode* j = Find(name);
  if (!j) return;
  ReadFloats(name, *j, values, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
  v = Color(values[0], values[1], values[2], values[3]);
}

void FieldReader::Visit(const char* name, const EnumField& v) {
  const JsonNode* j = Find(name);
  if (!j) return;
  if (!j->is_string()) Fail(name, "expected the name of a value");
  std::string text = j->get<std::string>();
  for (size_t i = 0; i < v.count; ++i) {
    // The match is exact, case included, and the first entry with the name wins.
    if (text == v.entries[i].name) {
      *v.value = v.entries[i].value;
      return;
    }
  }
  std::string known;
  for (size_t i = 0; i < v.count; ++i) known += (i ? ", " : "") + std::string(v.entries[i].name);
  Fail(name, "unknown value \"" + text + "\" (one of: " + known + ")");
}

// A null clears the reference, while an absent key keeps what it held. Assets and prefab targets
// are set at once; other paths are scene references and wait in context.references.
void FieldReader::Visit(const char* name, const RefField& v) {
  const JsonNode* j = Find(name);
  if (!j) return;
  if (j->is_null()) {
    v.ref->Reset();
    return;
  }
  if (!j->is_string()) Fail(name, "expected a reference (a path)");
  std::string path = j->get<std::string>();
  const Where fieldWhere = where.Then(std::string(": field \"") + name + "\"");
  if (v.kind == RefKind::Asset) {
    Object* asset = context.assets->Load(path, fieldWhere);
    if (!v.accepts(asset)) Fail(name, "\"" + path + "\" is not an asset of the field's type");
    v.ref->Set(asset);
    return;
  }
  if (AssetDatabase::IsPrefabPath(path)) {
    Object* target = context.assets->PrefabTarget(path, v, fieldWhere);
    if (!target) Fail(name, "prefab \"" + path + "\" has no component of the field's type");
    v.ref->Set(target);
    return;
  }
  if (!context.references) Fail(name, "scene references are not allowed here");
  // The queued copy of v still points at the ref to fill, so the record being read must stay where
  // it is until the reference is resolved.
  context.references->push_back({v, path, context.referrer, fieldWhere});
}

void FieldReader::Visit(const char* name, const ListField& v) {
  const JsonNode* j = Find(name);
  if (!j) return;
  if (!j->is_array()) Fail(name, "expected a list");
  // Sets the length before the first element is visited, so visitElement can address each one by
  // index.
  v.resize(v.list, j->size());
  size_t i = 0;
  for (const JsonNode& value : *j) {
    FieldReader element(ListElement{}, value, context, where.Then(std::string(".") + name + "[" + std::to_string(i) + "]"));
    v.visitElement(v.list, i++, element);
  }
}

void FieldReader::Visit(const char* name, const StructField& v) {
  const JsonNode* j = Find(name);
  if (!j) return;
  // An empty name means the struct is itself a list element, whose where already ends in "[i]". A
  // value that is not an object fails in this constructor.
  FieldReader reader(*j, context, *name ? where.Then(std::string(".") + name) : where);
  v.visit(v.record, reader);
  reader.CheckAllConsumed();
}

}  // namespace Engine
