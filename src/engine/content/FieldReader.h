#pragma once
// Reads reflected fields from a JSON object. Unknown keys and values of the wrong type are
// content errors; object references are collected and resolved once the whole file exists.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/JsonTree.h"
#include "engine/content/Where.h"
#include "engine/core/Reflect.h"

namespace Engine {

class GameObject;
class AssetDatabase;

// A number that a float holds without overflow.
bool IsFloat(const JsonNode& value);

struct PendingReference {
  RefField field;
  std::string path;
  GameObject* referrer;  // relative paths start here
  Where where;           // object path and field, for errors
};

struct ReadContext {
  std::string file;
  AssetDatabase* assets = nullptr;
  std::vector<PendingReference>* references = nullptr;  // null: scene references are an error
  GameObject* referrer = nullptr;
};

class FieldReader final : public FieldVisitor {
 public:
  // where names the thing read ("/Player#Zolta.VehicleMover") in error messages.
  FieldReader(const JsonNode& object, ReadContext& context, Where where);
  // Fails on keys that no field consumed, naming the nearest field asked for; ignored lists
  // keys read elsewhere ("type").
  void CheckAllConsumed(std::initializer_list<const char*> ignored = {}) const;

  void Visit(const char* name, bool& v) override;
  void Visit(const char* name, int32_t& v) override;
  void Visit(const char* name, float& v) override;
  void Visit(const char* name, std::string& v) override;
  void Visit(const char* name, Vector2& v) override;
  void Visit(const char* name, Vector3& v) override;
  void Visit(const char* name, Quaternion& v) override;
  void Visit(const char* name, Color& v) override;
  void Visit(const char* name, const EnumField& v) override;
  void Visit(const char* name, const RefField& v) override;
  void Visit(const char* name, const ListField& v) override;
  void Visit(const char* name, const StructField& v) override;

  [[noreturn]] void Fail(const std::string& field, const std::string& what) const;

 private:
  // A list element's reader: its one value goes by the name "", read in place.
  struct ListElement {};
  FieldReader(ListElement, const JsonNode& value, ReadContext& context, Where where);

  const JsonNode* Find(const char* name);
  void NoteFieldName(const char* name);
  void MarkConsumed(size_t keyIndex);
  bool IsConsumed(size_t keyIndex) const;
  void ReadFloats(const char* name, const JsonNode& j, float* out, size_t min, size_t max, const char* what);

  const JsonNode& object;
  const bool isListElement = false;
  ReadContext& context;
  Where where;
  // The object's keys read, by their place in it: a bit each for the first 64, a list past them.
  uint64_t consumedFirst = 0;
  std::vector<size_t> consumedLater;
  // Every field asked for, to suggest one for an unknown key; the reflected names are literals.
  // The first ones in place: a reader is made for every object read.
  std::array<const char*, 24> firstFieldNames;
  size_t fieldNameCount = 0;
  std::vector<const char*> laterFieldNames;
};

}  // namespace Engine
