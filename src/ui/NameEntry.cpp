/*
 * Runs the name entry from suggested name to submitted score. Entering the state fills the field
 * and turns typing on; Confirm and Cancel both end in Submit. Only Confirm writes the name to the
 * prefs, where DefaultName looks first the next time.
 */
#include "ui/NameEntry.h"

#include "engine/prefs/Prefs.h"
#include "flow/GameStateMachine.h"
#include "platform_client/VexaAuth.h"
#include "progress/Leaderboard.h"

namespace Zolta {
namespace {

// Strips spaces at both ends and keeps inner ones: in "  Al B " first is 2 and the last non-space
// is 5, so 4 characters remain, "Al B". Text of spaces alone gives an empty string, which callers
// treat as no name.
std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

std::string NameEntry::DefaultName() {
  if (const Engine::Prefs* store = Engine::Prefs::Current()) {
    std::string last = Trimmed(store->GetString(LastNameKey));
    if (!last.empty()) return last;
  }
  const Vexa::VexaAuth* auth = Vexa::VexaAuth::Instance.Get();
  if (auth && auth->IsLoggedIn()) {
    std::string nickname = Trimmed(auth->UserInfo().nickname);
    if (!nickname.empty()) return nickname;
  }
  return std::string(FallbackName);
}

void NameEntry::EnterActiveState() {
  if (field) {
    field->SetName(DefaultName(), true);
    field->SetTyping(true);
  }
  if (keyboard) keyboard->Refresh();
}

void NameEntry::ExitActiveState() {
  if (field) field->SetTyping(false);
}

void NameEntry::Confirm() {
  std::string name = field ? Trimmed(field->Name()) : std::string();
  // A field of spaces alone also falls back to the default, which is then stored as the last name.
  if (name.empty()) name = DefaultName();
  if (Engine::Prefs* store = Engine::Prefs::Current()) {
    store->SetString(LastNameKey, name);
    store->Save();
  }
  Submit(name);
}

void NameEntry::Cancel() { Submit(DefaultName()); }

void NameEntry::Submit(const std::string& name) {
  // The score goes in before the state changes, so it is already submitted when the leaderboard
  // state begins.
  if (Leaderboard* leaderboard = Leaderboard::Instance.Get()) leaderboard->SubmitRunScore(name);
  if (GameStateMachine* machine = GameStateMachine::Instance.Get()) machine->ChangeGameState(GameState::Leaderboard);
}

}  // namespace Zolta
