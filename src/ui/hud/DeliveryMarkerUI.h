#pragma once
// A marker across the top of the screen that points at the next delivery: while a delivery
// spot lies ahead of the player it shows at that spot's lane (the four lanes as quarters of
// its parent's width), between two lanes for a spot that covers both, and hides while none does.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace Zolta {

class DeliveryMarkerUI : public Engine::Behaviour {
  ENGINE_COMPONENT(DeliveryMarkerUI, "Zolta.DeliveryMarkerUI")
 public:
  static constexpr int LaneCount = 4;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("defaultSprite", defaultSprite);
  }

  // Places the marker at that fraction of its parent's width (both anchors' x).
  void SetAnchorX(float value);
  void SetSprite(Engine::Sprite* value);
  // The anchor x of the lane centre, or of the line between two lanes, nearest to x on a road
  // of laneWidth lanes.
  static float LaneAnchorX(float x, float laneWidth);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static float LaneWidth();

  Engine::Ref<Engine::Sprite> defaultSprite;
  Engine::Ref<Engine::RectTransform> rectTransform;
  Engine::Ref<Engine::Image> image;
};

}  // namespace Zolta
