/*
 * Feeds static command events from two sources: the action set's start events, wired up in Awake,
 * and the first touch, followed frame by frame in Update. Both end in the same events, so
 * listeners need not know which device was used. Pausing disables the player's map and stops the
 * swipe tracking, while the UI map stays on and can still end the pause.
 */
#include "vehicles/InputReader.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "flow/GameStateMachine.h"
#include "vehicles/GameInputActions.h"

namespace Zolta {

namespace {

// Every action start raises its command, the event named by the delegate's context.
void RaiseCommand(void* command) { static_cast<Engine::Event<>*>(command)->Raise(); }

// Yields the same context and function pair on each call, so OnDestroy can unsubscribe with a
// newly built delegate.
Engine::Delegate<> CommandRaiser(Engine::Event<>& command) { return Engine::Delegate<>::Bound(&command, &RaiseCommand); }

}  // namespace

// Defined here, where GameInputActions is a complete type, as the unique_ptr member needs.
InputReader::InputReader() = default;
InputReader::~InputReader() = default;

// The one pairing of actions with commands, used for both subscribing and unsubscribing so that
// the two cannot drift apart.
template <class Fn>
void InputReader::ForEachCommand(Fn fn) {
  GameInputActions& a = *inputActions;
  fn(a.MoveLeft(), OnMoveLeft);
  fn(a.MoveRight(), OnMoveRight);
  fn(a.MoveDown(), OnMoveDown);
  fn(a.MoveUp(), OnMoveUp);
  fn(a.Click(), OnClick);
  fn(a.Cancel(), OnCancel);
  fn(a.Pause(), OnPause);
}

void InputReader::Awake() {
  inputActions = std::make_unique<GameInputActions>();
  inputActions->Enable();
  Engine::Input::EnableTouchTracking();
  ForEachCommand([](Engine::InputAction& action, Engine::Event<>& command) {
    action.Started().Subscribe(CommandRaiser(command));
  });
  GameStateMachine::OnChangeState.Subscribe<&InputReader::ChangeGameStateResponse>(this);
}

void InputReader::OnDestroy() {
  // Without a set, Awake has not run and there is nothing to undo.
  if (!inputActions) return;
  GameStateMachine::OnChangeState.Unsubscribe<&InputReader::ChangeGameStateResponse>(this);
  ForEachCommand([](Engine::InputAction& action, Engine::Event<>& command) {
    action.Started().Unsubscribe(CommandRaiser(command));
  });
  inputActions->UI().Disable();
  inputActions->Player().Disable();
  inputActions->Disable();
  Engine::Input::DisableTouchTracking();
  inputActions.reset();
}

Engine::Event<>* InputReader::SwipeCommand(Engine::Vector2 delta, float dpi) {
  if (dpi <= 0) dpi = FallbackDpi;
  bool horizontal = std::fabs(delta.x) >= std::fabs(delta.y);  // a tie counts as horizontal
  float along = horizontal ? delta.x : delta.y;
  // At the fallback of 96 dpi the limit is 38.4 pixels: a delta of (60, -20) gives 0.625 inches
  // and moves right, while (30, 10) gives 0.31 and no command.
  if (std::fabs(along) / dpi < MinSwipeInches) return nullptr;
  if (horizontal) return along > 0 ? &OnMoveRight : &OnMoveLeft;
  return along > 0 ? &OnMoveUp : &OnMoveDown;
}

void InputReader::ChangeGameStateResponse(GameState state) {
  bool hold = state == GameState::Pause;
  if (hold == movesHeld) return;
  movesHeld = hold;
  if (hold) inputActions->Player().Disable();
  else inputActions->Player().Enable();
  // A swipe begun before the change is dropped; the finger must touch down anew.
  isSwiping = false;
}

void InputReader::Update() {
  if (movesHeld || Engine::Input::TouchCount() == 0) return;
  const Engine::Touch& touch = Engine::Input::GetTouch(0);
  if (touch.phase == Engine::TouchPhase::Began) {
    swipeStart = touch.position;
    isSwiping = true;
  }
  // A finger that came down during a pause never set isSwiping, so lifting it afterwards gives no
  // command.
  if (touch.phase != Engine::TouchPhase::Ended || !isSwiping) return;
  isSwiping = false;
  if (Engine::Event<>* command = SwipeCommand(touch.position - swipeStart, Engine::Screen::Dpi())) command->Raise();
}

}  // namespace Zolta
