#pragma once
// Global shader values by name, as the GL backend feeds them to every draw (the world bend,
// for one). A name becomes a small id once (PropertyToID); setting or reading by id, or by
// an already known name, allocates nothing. Unset values read as zero. The values live in
// RenderSettings::Current().
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Engine {

class Shader {
 public:
  static int PropertyToID(std::string_view name);
  // The name behind an id (for the backend's uniform lookup); ids come from PropertyToID.
  static const std::string& PropertyName(int id);
  static int PropertyCount();

  static void SetGlobalFloat(int id, float value);
  static void SetGlobalVector(int id, const Vector4& value);
  static void SetGlobalColor(int id, const Color& value);
  static float GetGlobalFloat(int id);
  static Vector4 GetGlobalVector(int id);
  static Color GetGlobalColor(int id);

  static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
  static void SetGlobalVector(std::string_view name, const Vector4& value) { SetGlobalVector(PropertyToID(name), value); }
  static void SetGlobalColor(std::string_view name, const Color& value) { SetGlobalColor(PropertyToID(name), value); }
  static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
  static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
  static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
};

}  // namespace Engine
