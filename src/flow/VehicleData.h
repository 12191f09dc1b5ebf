#pragma once
// One vehicle of the garage: its price, its garage picture and the body the player's vehicle
// shows when it is selected.
#include "engine/render/Mesh.h"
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
    v("mesh", mesh);
  }

  Zolta::Vehicle Vehicle = Zolta::Vehicle::None;  // the lookup key
  VehicleSettings settings;
  VehicleSettings airborneSettings;
  int32_t price = 0;  // coins
  Engine::Ref<Engine::Sprite> thumbnail;
  Engine::Ref<Engine::Mesh> mesh;
};

}  // namespace Zolta
