#pragma once
// The garage's large picture: the selected vehicle's thumbnail, from the first frame on and
// after every selection. A vehicle without a picture hides the image.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "flow/Enums.h"
#include "flow/Registry.h"

namespace Zolta {

class MainGarageImage : public Engine::Behaviour {
  ENGINE_COMPONENT(MainGarageImage, "Zolta.MainGarageImage")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("registry", registry);
  }

  void SelectCarResponse(Vehicle vehicle);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Registry> registry;
};

}  // namespace Zolta
