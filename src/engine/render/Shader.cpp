/*
 * Maps property names to dense ids and uses each id as an index into the current settings'
 * globalValues. The name table is shared by the whole process, while the values belong to
 * whichever RenderSettings is current. Setters and getters both go through Value, which checks the
 * id and makes the slot exist.
 */
#include "engine/render/Shader.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "engine/render/RenderSettings.h"

namespace Engine {
namespace {

struct PropertyNames {
  std::map<std::string, int, std::less<>> ids;  // transparent: known names are found without a copy
  // Points at the keys inside ids, so entries must not be erased from that map.
  std::vector<const std::string*> names;       // by id; map nodes never move
};

PropertyNames& Properties() {
  static PropertyNames properties;
  return properties;
}

void CheckId(int id) {
  if (id < 0 || id >= Shader::PropertyCount()) throw std::out_of_range("unknown shader property id " + std::to_string(id));
}

Vector4& Value(int id) {
  CheckId(id);
  std::vector<Vector4>& values = RenderSettings::Current().globalValues;
  // The current settings may hold fewer values than there are names, for instance when an id was
  // made while other settings were current. Even a read then grows the vector, filling with zeros.
  if (static_cast<size_t>(id) >= values.size()) values.resize(Properties().names.size(), Vector4(0.0f));
  return values[static_cast<size_t>(id)];
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
  PropertyNames& properties = Properties();
  auto it = properties.ids.find(name);
  if (it != properties.ids.end()) return it->second;
  // The next id is the count so far: with three names known, the fourth gets id 3, the index
  // push_back then fills.
  const int id = static_cast<int>(properties.names.size());
  it = properties.ids.emplace(std::string(name), id).first;
  properties.names.push_back(&it->first);
  // Room for the new value now, so that setting it never allocates.
  RenderSettings::Current().globalValues.resize(properties.names.size(), Vector4(0.0f));
  return id;
}

const std::string& Shader::PropertyName(int id) {
  CheckId(id);
  return *Properties().names[static_cast<size_t>(id)];
}

int Shader::PropertyCount() { return static_cast<int>(Properties().names.size()); }

void Shader::SetGlobalFloat(int id, float value) { Value(id) = Vector4(value, 0, 0, 0); }
void Shader::SetGlobalVector(int id, const Vector4& value) { Value(id) = value; }
void Shader::SetGlobalColor(int id, const Color& value) { Value(id) = Vector4(value.r, value.g, value.b, value.a); }
float Shader::GetGlobalFloat(int id) { return Value(id).x; }
Vector4 Shader::GetGlobalVector(int id) { return Value(id); }
Color Shader::GetGlobalColor(int id) {
  const Vector4& v = Value(id);
  return Color(v.x, v.y, v.z, v.w);
}

}  // namespace Engine
