#pragma once
// Starting and stopping tweens, over the current Runtime's TweenSystem:
//   Tweens::Fade(canvasGroup, 1, 0.3f).OnComplete(Delegate<>::Member<&Screen::Shown>(this));
//   Tweens::Scale(rect, 1.25f, 0.4f);  Tweens::Kill(rect);
// Every tween goes from the target's value when it begins (after its delay) to the given
// one, eased OutQuad unless set otherwise. The target passed is what Kill stops. Without a
// TweenSystem nothing moves and a warning says so.
#include "engine/core/Math.h"
#include "engine/tween/Shake.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

class CanvasGroup;
class Component;
class Graphic;
class Object;
class RectTransform;
class Transform;

class Tweens {
 public:
  // Alpha of a canvas group, or of an image's or a label's colour.
  static TweenHandle Fade(CanvasGroup& group, float to, float duration);
  static TweenHandle Fade(Graphic& graphic, float to, float duration);
  // The anchored position's x, y or both.
  static TweenHandle MoveAnchorX(RectTransform& rect, float to, float duration);
  static TweenHandle MoveAnchorY(RectTransform& rect, float to, float duration);
  static TweenHandle MoveAnchor(RectTransform& rect, Vector2 to, float duration);
  // The local scale of the component's object (a UI object scales about its pivot).
  static TweenHandle Scale(Component& target, float to, float duration);
  static TweenHandle Scale(Component& target, const Vector3& to, float duration);
  // A UI object's position is its anchored position (z strength unused); another object's
  // is its Transform's local position.
  static TweenHandle Shake(RectTransform& rect, float duration, const ShakeSettings& settings);
  static TweenHandle Shake(Transform& transform, float duration, const ShakeSettings& settings);
  // Stops every tween started on target where it is, without completing any.
  static int Kill(const Object& target);
};

}  // namespace Engine
