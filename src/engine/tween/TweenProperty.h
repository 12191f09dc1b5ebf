#pragma once
// What a tween animates, read and written as up to three floats. The property decides the
// target's type: a CanvasGroup, a Graphic (image or text), a RectTransform or a Transform.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class Object;

enum class TweenProperty : int32_t {
  CanvasGroupAlpha,  // CanvasGroup::alpha
  GraphicAlpha,      // Graphic::color.a
  AnchoredX,         // RectTransform::anchoredPosition.x
  AnchoredY,         // RectTransform::anchoredPosition.y
  AnchoredPosition,  // RectTransform::anchoredPosition (x, y)
  LocalScale,        // the component's Transform local scale
  LocalPosition,     // Transform local position
};

Vector3 ReadProperty(TweenProperty property, Object& target);
void WriteProperty(TweenProperty property, Object& target, const Vector3& value);

}  // namespace Engine
