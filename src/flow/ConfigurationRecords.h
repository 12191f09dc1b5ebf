#pragma once
// Small records held by configuration assets.
#include <string>

#include "flow/Enums.h"

namespace Zolta {

// Names a scene; scenes are loaded and compared by sceneName.
struct SceneReference {
  std::string sceneAsset;  // authoring-time link, not used at run time
  std::string sceneName;

  template <class V>
  void Reflect(V& v) {
    v("sceneAsset", sceneAsset);
    v("sceneName", sceneName);
  }
  const std::string& SceneName() const { return sceneName; }
  operator const std::string&() const { return sceneName; }
};

struct LevelData {
  std::string Name;  // the title shown on the HUD
  SceneReference Scene;

  template <class V>
  void Reflect(V& v) {
    v("Name", Name);
    v("Scene", Scene);
  }
};

// Declared motion values; vehicle motion takes its speeds from its own fields.
struct VehicleSettings {
  float Speed = 5;
  float LaneChangeSpeed = 5;

  template <class V>
  void Reflect(V& v) {
    v("Speed", Speed);
    v("LaneChangeSpeed", LaneChangeSpeed);
  }
};

}  // namespace Zolta
