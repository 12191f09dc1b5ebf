#pragma once
// The root of a UI tree. Its rectangle is the whole screen, measured in layout units of the
// project's portrait reference resolution (1080 x 1920): the screen is scaled so that its
// width (matchWidthOrHeight 0), its height (1) or a logarithmic blend of the two matches the
// reference. Canvases draw in the order they went live, lower sortingOrder first; an object's
// children draw after it, in sibling order.
#include "engine/core/Component.h"

namespace Engine {

class Canvas final : public Behaviour {
  ENGINE_COMPONENT(Canvas, "Engine.Canvas")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("sortingOrder", sortingOrder);
  }

  // Screen pixels per layout unit.
  float ScaleFactor(Vector2 screenSize, Vector2 referenceResolution) const;
  // The live canvases in drawing order (sortingOrder, then the order they went live).
  static void Ordered(std::vector<Canvas*>& out);

  float matchWidthOrHeight = 0;
  int32_t sortingOrder = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
