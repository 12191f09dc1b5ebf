#pragma once
// The root of a UI tree. Its rectangle is the whole screen, measured in layout units of the
// project's portrait reference resolution (1080 x 1920), scaled by screenMatchMode:
//   - Expand (the default): the reference fits the screen whole, matching the width or the
//     height, whichever is shorter for its shape; the canvas is the reference or larger in
//     both directions, so what is laid out within the reference stays on any screen;
//   - Shrink: the reference covers the screen, the canvas is the reference or smaller;
//   - MatchWidthOrHeight: the width (matchWidthOrHeight 0), the height (1) or a logarithmic
//     blend of the two matches the reference.
// Canvases draw in the order they went live, lower sortingOrder first; an object's children
// draw after it, in sibling order.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace Engine {

enum class ScreenMatchMode : int32_t { Expand, Shrink, MatchWidthOrHeight };

class Canvas final : public Behaviour {
  ENGINE_COMPONENT(Canvas, "Engine.Canvas")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("sortingOrder", sortingOrder);
  }

  // Screen pixels per layout unit.
  float ScaleFactor(Vector2 screenSize, Vector2 referenceResolution) const;
  // The live canvases in drawing order (sortingOrder, then the order they went live).
  static void Ordered(std::vector<Canvas*>& out);

  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;
  int32_t sortingOrder = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine

ENGINE_ENUM(Engine::ScreenMatchMode, {"Expand", 0}, {"Shrink", 1}, {"MatchWidthOrHeight", 2});
