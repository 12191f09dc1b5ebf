#pragma once
// Turns key presses and swipes into six global commands. A key fires its command once, when
// it is pressed; a swipe fires when its finger lifts, by its start and end points only.
// While the game is paused the move commands are held back, so a pause changes nothing of the
// run (the arrow keys then serve the pause screen's buttons).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "flow/GameState.h"

namespace Engine {
class InputAction;
}  // namespace Engine

namespace Zolta {

class GameInputActions;

class InputReader : public Engine::Behaviour {
  ENGINE_COMPONENT(InputReader, "Zolta.InputReader")
 public:
  static inline Engine::Event<> OnMoveLeft;
  static inline Engine::Event<> OnMoveRight;
  static inline Engine::Event<> OnMoveDown;
  static inline Engine::Event<> OnMoveUp;
  static inline Engine::Event<> OnClick;
  static inline Engine::Event<> OnCancel;
  static inline Engine::Event<> OnPause;

  // A swipe must cover this much along its main axis.
  static constexpr float MinSwipeInches = 0.4f;
  // Assumed for a screen that reports no dpi.
  static constexpr float FallbackDpi = 96;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

  InputReader();
  ~InputReader() override;

  bool IsSwiping() const { return isSwiping; }
  // The command a finger moved by delta pixels gives on a screen of dpi, or null when too short.
  static Engine::Event<>* SwipeCommand(Engine::Vector2 delta, float dpi);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  template <class Fn>
  void ForEachCommand(Fn fn);
  void ChangeGameStateResponse(GameState state);

  std::unique_ptr<GameInputActions> inputActions;
  Engine::Vector2 swipeStart{0.0f};
  bool isSwiping = false;
  bool movesHeld = false;
};

}  // namespace Zolta
