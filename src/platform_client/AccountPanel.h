#pragma once
// The account line of the online leaderboard panel: logged out it offers a Log in button (the
// same login as at start, and it can be pressed again after a failed or abandoned login);
// logged in it greets the player by name and reloads the online top ten.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform_client/LeaderboardUI.h"
#include "platform_client/VexaAuth.h"

namespace Vexa {

class AccountPanel : public Engine::Behaviour {
  ENGINE_COMPONENT(AccountPanel, "Vexa.AccountPanel")
 public:
  // Longest name or failure shown, in characters; outside text is cut there.
  static constexpr size_t MaxShownCharacters = 60;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("loginButton", loginButton);
    v("buttonLabel", buttonLabel);
    v("message", message);
    v("leaderboard", leaderboard);
  }

  // The panel's texts for the login as it stands now.
  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void LoginPressed();
  void LoggedIn();
  void LoginFailed(const std::string& failure);
  void ShowButton(bool shown, const char* label);
  void Say(std::string text);

  Engine::Ref<Engine::Button> loginButton;
  Engine::Ref<Engine::Text> buttonLabel;
  Engine::Ref<Engine::Text> message;
  Engine::Ref<LeaderboardUI> leaderboard;
  Engine::Ref<VexaAuth> auth;
  std::string lastFailure;
};

}  // namespace Vexa
