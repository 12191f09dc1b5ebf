#pragma once
// Logs the player into Vexa: OAuth 2.0 authorization code with PKCE (S256) through the system
// browser, the redirect back as a deep link, the code exchanged for an OpenID identity token.
// The token stays in memory for the process (no log-out) and is the player's credential
// towards the wallet; the profile comes from its claims. Settings are read from
// VexaSettings::Active() at creation; without login settings the component stays offline.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "platform_client/LoginUrls.h"
#include "platform_client/VexaUserInfo.h"

namespace Vexa {

class VexaAuth : public Engine::Behaviour {
  ENGINE_COMPONENT(VexaAuth, "Vexa.VexaAuth")
 public:
  static inline Engine::Ref<VexaAuth> Instance;
  // Raised with the wallet's credential check after every successful login; the host subscribes.
  static inline Engine::Event<bool> CheckCredentialsResponse;
  static constexpr std::string_view Scope = LoginScope;
  static constexpr float DefaultNetworkTimeoutSeconds = 20;
  static constexpr std::string_view LoginOffNotice = "Vexa login is off: no platform settings";

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("networkTimeoutSeconds", networkTimeoutSeconds);
  }

  std::string AuthEndpoint() const { return identityBaseUrl + "/auth"; }
  std::string TokenEndpoint() const { return identityBaseUrl + "/token"; }
  std::string UserInfoEndpoint() const { return identityBaseUrl + "/me"; }

  // New verifier, state and redirect URI, then the authorization page in the browser. A second
  // call replaces the first attempt's values.
  void Login();
  // Marks the login cancelled: an exchange in flight (or one a later redirect starts) is aborted
  // at its next check. A browser sign-in already open is not withdrawn.
  void Cancel();
  // GETs the profile from the provider's /me with the access token; logs the outcome, reports
  // no failure. The login itself does not need it (the profile comes from the identity token).
  void FetchUserInfo(std::string accessToken);

  bool IsLoggedIn() const { return !idToken.empty(); }
  const std::string& IdToken() const { return idToken; }
  const VexaUserInfo& UserInfo() const { return userInfo; }
  // From Login() until that attempt succeeds, fails or is cancelled.
  bool LoginUnderWay() const { return loginUnderWay; }

  Engine::Event<> OnLoginSuccess;
  Engine::Event<const std::string&> OnLoginFailed;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // A request sent for WaitBounded; its slot is released however the wait ends (also when the
  // coroutine is stopped with its owner).
  struct BoundedRequest {
    BoundedRequest() = default;
    BoundedRequest(const BoundedRequest&) = delete;
    BoundedRequest& operator=(const BoundedRequest&) = delete;
    ~BoundedRequest() { Close(); }
    void Close();

    Engine::HttpHandle handle;
    bool answered = false;
    Engine::HttpResponse response;
  };

  void AnswerUnderWay(bool& underWay);
  void ReadSettings();
  bool SayWhenOff();
  void HandleDeepLink(const std::string& url);
  Engine::Coroutine ExchangeCodeForToken(std::string code, std::string redirectUri);
  Engine::Coroutine FetchUserInfoSequence(std::string accessToken);
  // Sends request; answered once it is done, or not when cancelled or slower than
  // networkTimeoutSeconds (the request is aborted then). Checked once per frame; the request
  // carries the same bound itself, for the time no frame runs, and is dropped at exit (what it
  // fetches lives in memory only).
  Engine::Coroutine WaitBounded(Engine::HttpRequest request, BoundedRequest& pending);
  void CompleteLogin(std::string token, VexaUserInfo profile);
  void StartCredentialCheck();
  void Fail(std::string_view message);

  float networkTimeoutSeconds = DefaultNetworkTimeoutSeconds;

  // From the settings, at creation.
  std::string identityBaseUrl;
  std::string clientId;
  std::string apiSecret;
  std::string mobileRedirectScheme;
  bool loginOnStart = false;
  std::vector<std::string> browserCommand;

  std::string _codeVerifier;
  std::optional<std::string> _state;  // nullopt: no login started
  std::string _pendingRedirectUri;
  bool _cancelled = false;
  std::string idToken;
  VexaUserInfo userInfo;
  bool loginUnderWay = false;
  bool listening = false;  // HandleDeepLink is subscribed
  bool isInstance = false;
};

}  // namespace Vexa
