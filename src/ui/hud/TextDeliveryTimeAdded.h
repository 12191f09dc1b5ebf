#pragma once
// Flashes the time a delivery added ("+ 20"" with a seconds mark): the label pops to 1.25 and
// back, holds, then fades; a delivery during a flash starts it over. Gone 2.8 s after the
// delivery.
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/Registry.h"

namespace Zolta {

class TextDeliveryTimeAdded : public Engine::Behaviour {
  ENGINE_COMPONENT(TextDeliveryTimeAdded, "Zolta.TextDeliveryTimeAdded")
 public:
  static constexpr float PopScale = 1.25f;
  static constexpr float PopSeconds = 0.4f;
  static constexpr float HoldSeconds = 1.0f;
  static constexpr float FadeSeconds = 1.0f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("registry", registry);
    v("timeAddedRectTransform", timeAddedRectTransform);
    v("timeAddedText", timeAddedText);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void MakeDeliveryResponse(int index);
  void WriteTimeAdded();
  void ScaleBack();
  void FadeOut();

  Engine::Ref<Registry> registry;
  Engine::Ref<Engine::RectTransform> timeAddedRectTransform;
  Engine::Ref<Engine::Text> timeAddedText;
  Engine::Ref<Engine::CanvasGroup> timeAddedCanvasGroup;
};

}  // namespace Zolta
