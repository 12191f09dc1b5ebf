#pragma once
// The world bend: two global shader values (set with Shader::SetGlobalFloat) that curve the
// picture in the vertex shader, as if the world lay on a bent surface around the camera.
// A point `ahead` units in front of the camera (measured along the camera's view direction
// laid flat on the ground; points behind the camera count as 0) is drawn moved
//   along the camera's flat right axis by  SidewaysProperty  × ahead², and
//   along world +y                    by  BackwardsProperty × ahead²
// (a negative backwards value makes the distance fall away, like the horizon of a small
// planet). Both read 0 until set: a flat world. Typical strengths: 0.002 and -0.0006.
#include <string_view>

namespace Engine {

struct WorldBend {
  static constexpr std::string_view SidewaysProperty = "_BendSideways";
  static constexpr std::string_view BackwardsProperty = "_BendBackwards";
};

}  // namespace Engine
