#pragma once
// The name entry for a run that makes the local top ten. Entering its state puts the default
// name in the field as a suggestion and lets the keyboard type; OK submits the run's score
// under the field's name (the default when it is left empty) and keeps that name for next
// time, Cancel submits it under the default; both go on to the leaderboard.
// The default: the last name entered, else the Vexa nickname when logged in, else "Player".
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "flow/IGameStateSubscriber.h"
#include "ui/NameField.h"
#include "ui/OnScreenKeyboard.h"

namespace Zolta {

class NameEntry : public Engine::Behaviour, public IGameStateSubscriber {
  ENGINE_COMPONENT(NameEntry, "Zolta.NameEntry")
 public:
  static constexpr std::string_view LastNameKey = "leaderboard.lastName";
  static constexpr std::string_view FallbackName = "Player";

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("field", field);
    v("keyboard", keyboard);
  }

  static std::string DefaultName();

  void EnterActiveState() override;
  void ExitActiveState() override;
  void ResetMe() override {}

  void Confirm();
  void Cancel();

 private:
  void Submit(const std::string& name);

  Engine::Ref<NameField> field;
  Engine::Ref<OnScreenKeyboard> keyboard;
};

}  // namespace Zolta
