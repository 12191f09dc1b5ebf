#pragma once
// Gives the player's vehicle model the body of the selected vehicle: the saved one at the
// first frame, then each vehicle selected in the garage. A vehicle the registry does not
// describe leaves the body as it is. Only the visible mesh changes; the collider stays.
#include "engine/core/Component.h"
#include "engine/render/MeshFilter.h"
#include "flow/Enums.h"
#include "flow/Registry.h"

namespace Zolta {

class UpdatePlayerCarMesh : public Engine::Behaviour {
  ENGINE_COMPONENT(UpdatePlayerCarMesh, "Zolta.UpdatePlayerCarMesh")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("registry", registry);
    v("meshFilter", meshFilter);
  }

  void SelectCarResponse(Vehicle vehicle);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Registry> registry;
  Engine::Ref<Engine::MeshFilter> meshFilter;
};

}  // namespace Zolta
