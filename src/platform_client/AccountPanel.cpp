/*
 * Shows the login state as one message and one button. Login events and button presses update
 * lastFailure and then call Refresh, which derives both texts anew from VexaAuth, so no separate
 * panel state has to be kept in step. Start subscribes to the events and OnDestroy undoes it.
 */
#include "platform_client/AccountPanel.h"

#include "engine/core/GameObject.h"
#include "platform_client/VexaSettings.h"
#include "platform_client/VexaWallet.h"

namespace Vexa {

namespace {

// Outside text is cut to a length the panel holds, never inside a character.
std::string Shortened(std::string text) {
  size_t characters = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    // In UTF-8 the continuation bytes have the form 10xxxxxx, so only other bytes begin a
    // character: a two-byte "é" counts once.
    bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
    // The count is compared before it is raised, so exactly 60 characters pass whole and the start
    // of a 61st triggers the cut.
    if (starts && characters++ == AccountPanel::MaxShownCharacters) {
      text.resize(at);
      text += "…";
      break;
    }
  }
  return text;
}

const std::string& ShownName(const VexaUserInfo& user) { return user.nickname.empty() ? user.name : user.nickname; }

}  // namespace

void AccountPanel::Start() {
  // Kept in a member so that OnDestroy unsubscribes from the same object, whatever Instance refers
  // to by then.
  auth = VexaAuth::Instance.Get();
  if (VexaAuth* a = auth.Get()) {
    a->OnLoginSuccess.Subscribe<&AccountPanel::LoggedIn>(this);
    a->OnLoginFailed.Subscribe<&AccountPanel::LoginFailed>(this);
  }
  if (Engine::Button* button = loginButton.Get()) button->OnClick().Subscribe<&AccountPanel::LoginPressed>(this);
  Refresh();
}

void AccountPanel::OnDestroy() {
  if (VexaAuth* a = auth.Get()) {
    a->OnLoginSuccess.Unsubscribe<&AccountPanel::LoggedIn>(this);
    a->OnLoginFailed.Unsubscribe<&AccountPanel::LoginFailed>(this);
  }
  if (Engine::Button* button = loginButton.Get()) button->OnClick().Unsubscribe<&AccountPanel::LoginPressed>(this);
}

void AccountPanel::Refresh() {
  VexaAuth* a = auth.Get();
  // The states are tested in order and the first match wins; a stored failure shows only when
  // nobody is logged in and no login is under way.
  if (!a || !VexaSettings::Active().LoginConfigured()) {
    ShowButton(false, "Log in");
    return Say("Online play is not set up in this copy of the game.");
  }
  if (a->IsLoggedIn()) {
    ShowButton(false, "Log in");
    const std::string& name = ShownName(a->UserInfo());
    return Say(name.empty() ? "Hello! You are logged in to Vexa." : "Hello, " + Shortened(name) + "!");
  }
  if (a->LoginUnderWay()) {
    ShowButton(true, "Try again");
    return Say("Finish the login in your browser.");
  }
  ShowButton(true, "Log in");
  Say(lastFailure.empty() ? "Log in to Vexa for the online top ten and XP." : Shortened(lastFailure));
}

void AccountPanel::LoginPressed() {
  // Cleared before Refresh, or the previous attempt's failure could still be shown.
  lastFailure.clear();
  if (VexaAuth* a = auth.Get()) a->Login();
  // Redraws at once, so that a login now under way turns the button into "Try again".
  Refresh();
}

void AccountPanel::LoggedIn() {
  lastFailure.clear();
  Refresh();
  if (LeaderboardUI* board = leaderboard.Get()) board->FetchTopScores();
}

void AccountPanel::LoginFailed(const std::string& failure) {
  lastFailure = failure;
  Refresh();
}

void AccountPanel::ShowButton(bool shown, const char* label) {
  if (Engine::Button* button = loginButton.Get()) button->gameObject().SetActive(shown);
  if (Engine::Text* text = buttonLabel.Get()) text->text = label;
}

void AccountPanel::Say(std::string text) {
  if (Engine::Text* shown = message.Get()) shown->text = std::move(text);
}

}  // namespace Vexa
