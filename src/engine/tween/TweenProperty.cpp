/*
 * Maps each property to a field of its target and packs the value into a Vector3, so the tween
 * code can blend all of them alike. Reading and writing must use the same components for a
 * property, since a value read as the start is written back through the other function.
 */
#include "engine/tween/TweenProperty.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// The casts are unchecked: the caller must pair the property with a target of the matching type.
Vector3 ReadProperty(TweenProperty property, Object& target) {
  switch (property) {
    case TweenProperty::CanvasGroupAlpha: return Vector3(static_cast<CanvasGroup&>(target).alpha, 0, 0);
    case TweenProperty::GraphicAlpha: return Vector3(static_cast<Graphic&>(target).color.a, 0, 0);
    case TweenProperty::AnchoredX: return Vector3(static_cast<RectTransform&>(target).anchoredPosition.x, 0, 0);
    // Single values always travel in x, even the anchored y, and WriteProperty takes them from
    // there.
    case TweenProperty::AnchoredY: return Vector3(static_cast<RectTransform&>(target).anchoredPosition.y, 0, 0);
    case TweenProperty::AnchoredPosition: return Vector3(static_cast<RectTransform&>(target).anchoredPosition, 0);
    // Goes through the component's transform, so any component of an object can be the target.
    case TweenProperty::LocalScale: return static_cast<Component&>(target).transform().LocalScale();
    case TweenProperty::LocalPosition: return static_cast<Transform&>(target).LocalPosition();
  }
  return Vector3(0);
}

void WriteProperty(TweenProperty property, Object& target, const Vector3& value) {
  switch (property) {
    case TweenProperty::CanvasGroupAlpha: static_cast<CanvasGroup&>(target).alpha = value.x; break;
    case TweenProperty::GraphicAlpha: static_cast<Graphic&>(target).color.a = value.x; break;
    // Only one axis is written, so separate tweens can drive x and y of the same target at once.
    case TweenProperty::AnchoredX: static_cast<RectTransform&>(target).anchoredPosition.x = value.x; break;
    case TweenProperty::AnchoredY: static_cast<RectTransform&>(target).anchoredPosition.y = value.x; break;
    // Drops z, which ReadProperty filled with 0.
    case TweenProperty::AnchoredPosition: static_cast<RectTransform&>(target).anchoredPosition = Vector2(value); break;
    case TweenProperty::LocalScale: static_cast<Component&>(target).transform().SetLocalScale(value); break;
    case TweenProperty::LocalPosition: static_cast<Transform&>(target).SetLocalPosition(value); break;
  }
}

}  // namespace Engine
