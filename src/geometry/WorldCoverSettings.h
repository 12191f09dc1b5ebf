#pragma once
// How strongly the world bends away from the camera: sideways (positive) and backwards
// (negative), as small curvature factors the scenery shaders apply.
#include "flow/ConfigurationAsset.h"

namespace Zolta {

class WorldCoverSettings : public ConfigurationAsset {
  ENGINE_ASSET(WorldCoverSettings, "Zolta.WorldCoverSettings")
 public:
  template <class V>
  void Reflect(V& v) {
    v("coverWorld", coverWorld);
    v("sidewaysStrength", sidewaysStrength);
    v("backwardsStrength", backwardsStrength);
  }

  bool CoverWorld() const { return coverWorld; }
  float SidewaysStrength() const { return sidewaysStrength; }
  float BackwardsStrength() const { return backwardsStrength; }
  void SetCoverWorld(bool value) { coverWorld = value; }
  void SetSidewaysStrength(float value) { sidewaysStrength = value; }
  // Answers the value now stored.
  float SetBackwardsStrength(float value) { return backwardsStrength = value; }

 private:
  bool coverWorld = false;
  float sidewaysStrength = 0.002f;
  float backwardsStrength = -0.0006f;
};

}  // namespace Zolta
