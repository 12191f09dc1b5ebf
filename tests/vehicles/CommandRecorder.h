/*
 * Subscribes to four command events of InputReader and to SwipeLaneInput::OnMove for as long as
 * the recorder lives, so a test can compare what was raised with what it expected. Commands are
 * kept by name in order of arrival, moves only as a count.
 */
#pragma once
// Writes down the player commands and accepted lane moves as they are raised.
#include <string>
#include <vector>

#include "vehicles/InputReader.h"
#include "vehicles/SwipeLaneInput.h"

namespace Test {

class CommandRecorder {
 public:
  CommandRecorder() { ForEach([this](Engine::Event<>& e, Engine::Delegate<> d) { e.Subscribe(d); }); }
  ~CommandRecorder() { ForEach([this](Engine::Event<>& e, Engine::Delegate<> d) { e.Unsubscribe(d); }); }
  // Each delegate is bound to this object's address, so a copy would record nothing yet still run
  // the unsubscribing destructor.
  CommandRecorder(const CommandRecorder&) = delete;
  CommandRecorder& operator=(const CommandRecorder&) = delete;

  std::vector<std::string> commands;
  int moves = 0;

 private:
  template <const char* Name>
  static void Record(void* self) { static_cast<CommandRecorder*>(self)->commands.push_back(Name); }
  static void Move(void* self) { ++static_cast<CommandRecorder*>(self)->moves; }

  static constexpr char Left[] = "Left", Right[] = "Right", Down[] = "Down", Up[] = "Up";
  // Constructor and destructor walk this one list, so a delegate is removed with the same object
  // and function it was added with.
  template <class Fn>
  void ForEach(Fn fn) {
    using Zolta::InputReader;
    fn(InputReader::OnMoveLeft, Engine::Delegate<>::Bound(this, &Record<Left>));
    fn(InputReader::OnMoveRight, Engine::Delegate<>::Bound(this, &Record<Right>));
    fn(InputReader::OnMoveDown, Engine::Delegate<>::Bound(this, &Record<Down>));
    fn(InputReader::OnMoveUp, Engine::Delegate<>::Bound(this, &Record<Up>));
    fn(Zolta::SwipeLaneInput::OnMove, Engine::Delegate<>::Bound(this, &Move));
  }
};

}  // namespace Test
