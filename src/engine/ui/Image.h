#pragma once
// A sprite (or a solid colour without one) stretched over the rectangle, tinted by color.
// It shows the fillAmount fraction of itself (1, the default, is all of it): from the left
// (Horizontal), from the bottom (Vertical), or clockwise from the top around the centre
// (Radial360).
#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

enum class FillMethod : int32_t { Horizontal, Vertical, Radial360 };

}  // namespace Engine

ENGINE_ENUM(Engine::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2});

namespace Engine {

class Image final : public Graphic {
  ENGINE_COMPONENT(Image, "Engine.Image")
 public:
  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v("sprite", sprite);
    v("fillMethod", fillMethod);
    v("fillAmount", fillAmount);
  }

  float FillAmount() const { return fillAmount; }
  // Kept within [0, 1].
  void SetFillAmount(float value) { fillAmount = Math::Clamp01(value); }
  void OnValidate() override { SetFillAmount(fillAmount); }

  void Draw(UiDrawList& list, const UiRect& rect, const UiPlacement& toScreen, float alpha) override;

  Ref<Sprite> sprite;
  FillMethod fillMethod = FillMethod::Horizontal;

 private:
  void DrawRadial(UiDrawList& list, const UiRect& rect, const UiPlacement& toScreen, const Color& tint) const;

  float fillAmount = 1;
};

}  // namespace Engine
