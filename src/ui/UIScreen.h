#pragma once
// A screen panel bound to a game state (through the subscriber above it): fades in when its
// state is entered and takes input once shown; fades out and refuses input when it is left.
// unscaledTime makes both fades follow unscaled time, for screens that come and go while the
// game is paused (time scale 0).
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "flow/IGameStateSubscriber.h"

namespace Zolta {

class UIScreen : public Engine::Behaviour, public IGameStateSubscriber {
  ENGINE_COMPONENT(UIScreen, "Zolta.UIScreen")
 public:
  static constexpr float FadeSeconds = 0.3f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("unscaledTime", unscaledTime);
  }

  void EnterActiveState() override { Show(); }
  void ExitActiveState() override { Hide(false, false); }
  void ResetMe() override {}

  void Show();
  // Stops a fade-in still running. force is accepted and changes nothing; instantly skips the fade.
  void Hide(bool force, bool instantly);
  bool IsShowing() const { return isShowing; }

 protected:
  void Awake() override;

 private:
  void Shown();
  Engine::TweenHandle Fade(Engine::CanvasGroup& group, float alpha);

  Engine::Ref<Engine::RectTransform> rectTransform;
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  bool unscaledTime = false;
  bool isShowing = false;
  Engine::TweenHandle fadeIn;
};

}  // namespace Zolta
