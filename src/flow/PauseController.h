#pragma once
// Pauses the run: the pause keys (Escape, P) and a lost window focus (a phone app going to the
// background) open Pause during Gameplay; the keys close it again. While paused the game's
// time stands still (time scale 0: tweens, timers and physics stop); leaving Pause gives back
// the time scale there was before. Entering Pause and closing the program save the player
// record, which already holds the coins picked up so far, so they survive a program that is
// ended while paused. One per level scene.
#include "engine/core/Component.h"
#include "flow/GameState.h"

namespace Engine {
class InputSystem;
}  // namespace Engine

namespace Zolta {

class PauseController : public Engine::Behaviour {
  ENGINE_COMPONENT(PauseController, "Zolta.PauseController")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

  bool IsPaused() const { return paused; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class Fn>
  void ForEachSubscription(Engine::InputSystem* input, Fn fn);
  void TogglePauseResponse();
  void FocusChangedResponse(bool focused);
  void ClosingResponse();
  void ChangeGameStateResponse(GameState state);
  void Freeze();
  void Thaw();
  static void SaveRecord();

  bool paused = false;
  float timeScaleBefore = 1;
};

}  // namespace Zolta
