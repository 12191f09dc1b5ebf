#pragma once
// One vehicle of the garage: which it is, its price and its picture. An asset of its own, so
// the registry and every garage card share one description.
#include <cstdint>

#include "engine/ui/Sprite.h"
#include "flow/ConfigurationAsset.h"
#include "flow/ConfigurationRecords.h"

namespace Zolta {

class VehicleData : public ConfigurationAsset {
  ENGINE_ASSET(VehicleData, "Zolta.VehicleData")
 public:
  template <class V>
  void Reflect(V& v) {
    v("Vehicle", Vehicle);
    v("settings", settings);
    v("airborneSettings", airborneSettings);
    v("price", price);
    v("thumbnail", thumbnail);
  }

  Zolta::Vehicle Vehicle = Zolta::Vehicle::None;
  VehicleSettings settings;
  VehicleSettings airborneSettings;
  int32_t price = 0;
  Engine::Ref<Engine::Sprite> thumbnail;
};

}  // namespace Zolta
