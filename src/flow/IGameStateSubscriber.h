#pragma once
// Plain components on (or below) a GameStateSubscriber's object, switched along with it.

namespace Zolta {

class IGameStateSubscriber {
 public:
  virtual ~IGameStateSubscriber() = default;
  virtual void EnterActiveState() = 0;
  virtual void ExitActiveState() = 0;
  virtual void ResetMe() = 0;
};

}  // namespace Zolta
