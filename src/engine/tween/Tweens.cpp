/*
 * Turns each public call into a target, a property and an end value, and hands them to the current
 * TweenSystem through one of two local helpers, Start or StartShake. Single-number tweens travel
 * in the x of a Vector3, with y and z left at zero. The property picks what is animated, so the
 * overloads for different target types differ mainly in that value. No tween state is kept here.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

TweenSystem* System() {
  TweenSystem* system = TweenSystem::Current();
  if (!system) Log::Warning("Tweens: this program has no TweenSystem; the tween is skipped");
  return system;
}

// Without a system the caller still gets a default-constructed handle, so the return value exists
// on both paths.
TweenHandle Start(Object& target, TweenProperty property, const Vector3& to, float duration) {
  TweenSystem* system = System();
  return system ? system->Start(target, property, to, duration) : TweenHandle();
}

TweenHandle StartShake(Object& target, TweenProperty property, float duration, const ShakeSettings& settings) {
  TweenSystem* system = System();
  return system ? system->StartShake(target, property, duration, settings) : TweenHandle();
}

}  // namespace

TweenHandle Tweens::Fade(CanvasGroup& group, float to, float duration) {
  return Start(group, TweenProperty::CanvasGroupAlpha, Vector3(to, 0, 0), duration);
}

TweenHandle Tweens::Fade(Graphic& graphic, float to, float duration) {
  return Start(graphic, TweenProperty::GraphicAlpha, Vector3(to, 0, 0), duration);
}

TweenHandle Tweens::MoveAnchorX(RectTransform& rect, float to, float duration) {
  return Start(rect, TweenProperty::AnchoredX, Vector3(to, 0, 0), duration);
}

TweenHandle Tweens::MoveAnchorY(RectTransform& rect, float to, float duration) {
  return Start(rect, TweenProperty::AnchoredY, Vector3(to, 0, 0), duration);
}

TweenHandle Tweens::MoveAnchor(RectTransform& rect, Vector2 to, float duration) {
  return Start(rect, TweenProperty::AnchoredPosition, Vector3(to, 0), duration);
}

// One number becomes the same factor on all three axes, so 1.25 ends at (1.25, 1.25, 1.25).
TweenHandle Tweens::Scale(Component& target, float to, float duration) { return Scale(target, Vector3(to), duration); }

TweenHandle Tweens::Scale(Component& target, const Vector3& to, float duration) {
  return Start(target, TweenProperty::LocalScale, to, duration);
}

TweenHandle Tweens::Shake(RectTransform& rect, float duration, const ShakeSettings& settings) {
  return StartShake(rect, TweenProperty::AnchoredPosition, duration, settings);
}

TweenHandle Tweens::Shake(Transform& transform, float duration, const ShakeSettings& settings) {
  return StartShake(transform, TweenProperty::LocalPosition, duration, settings);
}

// Asks for the system directly rather than through System(), so stopping tweens when there is no
// system logs no warning and gives 0.
int Tweens::Kill(const Object& target) {
  TweenSystem* system = TweenSystem::Current();
  return system ? system->Kill(target) : 0;
}

}  // namespace Engine
