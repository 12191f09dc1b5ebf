#pragma once
// Bends the world: every frame it sets the two global bend values of the renderer from its
// settings asset, or both to 0 unless the component and the asset both have coverWorld on.
// The asset is read every frame, so edits to it show at once.
#include <vector>

#include "engine/core/Component.h"
#include "geometry/WorldCoverSettings.h"

namespace Zolta {

// A bend preset kept for editing; not used at run time.
struct WorldCoverEditorSettings {
  float SidewaysStrength = 0;
  float BackwardsStrength = 0;

  template <class V>
  void Reflect(V& v) {
    v("SidewaysStrength", SidewaysStrength);
    v("BackwardsStrength", BackwardsStrength);
  }
};

class WorldCover : public Engine::Behaviour {
  ENGINE_COMPONENT(WorldCover, "Zolta.WorldCover")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("coverWorld", coverWorld);
    v("worldCoverSettings", worldCoverSettings);
    v("sidewaysStrength", sidewaysStrength);
    v("backwardsStrength", backwardsStrength);
    v("settingsList", settingsList);
    v("worldCoverIndex", worldCoverIndex);
  }

  // Shared by every world cover; the one that starts last sets it.
  static inline bool isOn = false;

  void UpdateValues();

  bool coverWorld = false;
  Engine::Ref<WorldCoverSettings> worldCoverSettings;
  // Editing presets; the bend at run time comes from the settings asset alone.
  float sidewaysStrength = 0.002f;
  float backwardsStrength = -0.0006f;
  std::vector<WorldCoverEditorSettings> settingsList;
  int worldCoverIndex = 0;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Zolta
