#pragma once
// The process's render settings: linear distance fog, ambient light and the global shader
// values (set through Shader). They live in one static object because they belong to the
// process's one picture, as the GL context does: they outlive scenes and Runtimes, and game
// code (a GameManager switching fog on, the world bend) sets them without a path to any
// Runtime. Tests call Reset.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Engine {

class RenderSettings {
 public:
  static RenderSettings& Current();
  // Defaults again, global shader values zero; property ids stay valid.
  static void Reset();

  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStartDistance = 0.0f;  // fog is linear in the depth along the camera's view
  float fogEndDistance = 300.0f;
  Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};

  // By Shader::PropertyToID; floats sit in x.
  std::vector<Vector4> globalValues;
};

}  // namespace Engine
