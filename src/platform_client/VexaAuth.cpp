/*
 * Runs the login as a chain: Login opens the browser, HandleDeepLink judges the redirect,
 * ExchangeCodeForToken trades the code for a token, and CompleteLogin publishes it. Verifier,
 * state and redirect URI are kept in members between the first two steps, since the redirect
 * arrives as a separate event. The coroutines share WaitBounded, which ends a request on an
 * answer, a cancel or a timeout. Login failures found along the chain go through Fail, so
 * listeners get one event and the under-way flag is cleared.
 */
#include "platform_client/VexaAuth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/crypto/Stopwatch.h"
#include "engine/net/Http.h"
#include "engine/os/Browser.h"
#include "engine/os/DeepLinkServer.h"
#include "flow/PlatformLogin.h"
#include "platform_client/JwtDecoder.h"
#include "platform_client/Pkce.h"
#include "platform_client/RedirectCheck.h"
#include "platform_client/TokenAnswer.h"
#include "platform_client/VexaSettings.h"
#include "platform_client/VexaWallet.h"

// Nothing secret reaches the log here: not the client secret, the code, the verifier or the
// identity token; the URLs that carry them are never logged either.

namespace Vexa {

namespace {

// Keeps an absent parameter (nullopt) apart from one that is present but empty.
std::optional<std::string> Lookup(const std::map<std::string, std::string>& query, const char* key) {
  auto found = query.find(key);
  if (found == query.end()) return std::nullopt;
  return found->second;
}

// Names the outcome for the log: a failed transfer with status 503 is "ProtocolError", one with a
// status below 400 is "ConnectionError".
const char* TransferResult(const Engine::HttpResponse& response) {
  if (response.Succeeded()) return "Success";
  return response.status >= 400 ? "ProtocolError" : "ConnectionError";
}

}  // namespace

// Clearing the handle matters because WaitBounded closes the request itself and the destructor
// calls this again; the second call must not name a slot that was already given back.
void VexaAuth::BoundedRequest::Close() {
  if (Engine::Http* http = Engine::Http::Current()) http->Release(handle);
  handle = {};
}

void VexaAuth::Awake() {
  // Instance is claimed before anything else, so a duplicate neither subscribes nor starts a
  // second login. isInstance remembers the result for OnDestroy, which must undo only a
  // subscription that was made.
  isInstance = Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "More than one {} exists. Destroying self...");
  if (!isInstance) return;
  Zolta::PlatformLogin::AskUnderWay.Subscribe<&VexaAuth::AnswerUnderWay>(this);
  // The settings are copied before Login can run, since Login builds its URL from these copies.
  ReadSettings();
  if (SayWhenOff()) return;
  if (loginOnStart) Login();
}

void VexaAuth::OnDestroy() {
  if (isInstance) Zolta::PlatformLogin::AskUnderWay.Unsubscribe<&VexaAuth::AnswerUnderWay>(this);
}

void VexaAuth::AnswerUnderWay(bool& underWay) {
  // Sets true but never writes false, so an answer already given by another subscriber is kept.
  if (loginUnderWay) underWay = true;
}

void VexaAuth::ReadSettings() {
  const VexaSettings& settings = VexaSettings::Active();
  identityBaseUrl = settings.identityBaseUrl;
  clientId = settings.clientId;
  apiSecret = settings.apiSecret;
  mobileRedirectScheme = settings.mobileRedirectScheme;
  loginOnStart = settings.loginOnStart;
  browserCommand = settings.browserCommand;
}

bool VexaAuth::SayWhenOff() {
  VexaSettings& settings = VexaSettings::Active();
  if (settings.LoginConfigured()) return false;
  // The flag lives in the shared settings, not in this component, so the notice is logged once
  // even when Login is called again or another VexaAuth wakes.
  if (!settings.loginOffNoticeGiven) Engine::Log::Info(LoginOffNotice, this);
  settings.loginOffNoticeGiven = true;
  return true;
}

void VexaAuth::OnEnable() {
  if (Instance.Get() != this) return;  // a duplicate on its way out
  if (Engine::Os::DeepLinkServer* links = Engine::Os::DeepLinkServer::Current()) {
    links->OnDeepLink.Subscribe<&VexaAuth::HandleDeepLink>(this);
    // Records that the subscription was really made; OnDisable relies on it, as a duplicate or a
    // run without a link server has nothing to undo.
    listening = true;
  }
}

void VexaAuth::OnDisable() {
  if (!listening) return;
  listening = false;
  if (Engine::Os::DeepLinkServer* links = Engine::Os::DeepLinkServer::Current())
    links->OnDeepLink.Unsubscribe<&VexaAuth::HandleDeepLink>(this);
}

void VexaAuth::Login() {
  if (SayWhenOff()) return;
  // Clears an earlier Cancel; otherwise WaitBounded would abort the new attempt's exchange too.
  _cancelled = false;
  _codeVerifier = Pkce::RandomUrlSafe(32);
  _state = Pkce::RandomUrlSafe(16);
  std::string challenge = Pkce::CodeChallenge(_codeVerifier);
  _pendingRedirectUri = mobileRedirectScheme + "://oauth-callback";
  // Set before the browser is opened, because Fail clears it when opening fails; set afterwards,
  // it would stay true with no redirect to end the attempt.
  loginUnderWay = true;
  std::string url = BuildAuthUrl({AuthEndpoint(), _pendingRedirectUri, clientId, *_state, challenge});
  // No redirect can come when no browser opened; waiting for one would hold the game forever.
  if (!Engine::Os::OpenBrowser(url, browserCommand)) Fail("Could not open the browser for the login.");
}

void VexaAuth::Cancel() {
  _cancelled = true;
  loginUnderWay = false;
}

void VexaAuth::FetchUserInfo(std::string accessToken) { StartCoroutine(FetchUserInfoSequence(std::move(accessToken))); }

void VexaAuth::HandleDeepLink(const std::string& url) {
  if (!RedirectCheck::ComesBackTo(url, mobileRedirectScheme)) return Fail(RedirectCheck::ForeignRedirect);
  std::map<std::string, std::string> query = ParseQuery(url);
  RedirectCheck check =
      RedirectCheck::ValidateRedirect(Lookup(query, "error"), Lookup(query, "code"), Lookup(query, "state"), _state);
  if (!check.valid) return Fail(check.failure);
  // A state is good for one exchange: a second redirect with it is refused, whatever came of the first.
  _state.reset();
  // Code and redirect URI are passed by value, so the coroutine owns them after this method has
  // returned and its locals are gone.
  StartCoroutine(ExchangeCodeForToken(std::move(check.code), _pendingRedirectUri));
}

Engine::Coroutine VexaAuth::ExchangeCodeForToken(std::string code, std::string redirectUri) {
  if (!Engine::Http::Current()) {
    Fail("Token exchange failed: the game has no network access.");
    co_return;
  }
  // The redirect URI must equal the one in the authorization request, and the verifier lets the
  // provider recompute the challenge it was sent; a mismatch in either makes it refuse the code.
  Engine::HttpRequest request = Engine::HttpRequest::PostForm(TokenEndpoint(), {{"grant_type", "authorization_code"},
                                                                                {"code", code},
                                                                                {"redirect_uri", redirectUri},
                                                                                {"client_id", clientId},
                                                                                {"client_secret", apiSecret},
                                                                                {"code_verifier", _codeVerifier}});
  BoundedRequest pending;
  co_await WaitBounded(std::move(request), pending);
  // Unanswered covers both a cancel and a timeout, so the flag picks the message.
  if (!pending.answered) {
    Fail(_cancelled ? "Login cancelled." : "Token exchange timed out — no response from Vexa.");
    co_return;
  }
  if (!pending.response.Succeeded()) {
    Fail(TokenAnswer::FailureMessage(pending.response));
    co_return;
  }
  std::optional<std::string> token = TokenAnswer::IdToken(pending.response.body);
  if (!token) {
    Fail("Token response had no id_token.");
    co_return;
  }
  // The decoder reports a failure as a text in the payload's place, so the optional profile is the
  // one result tested here.
  std::optional<VexaUserInfo> profile = VexaUserInfo::FromClaims(JwtDecoder::DecodeIdTokenPayload(*token));
  if (!profile) {
    // IdToken stays empty: a token whose claims cannot be read is no login.
    Fail("Login failed: the identity token could not be read.");
    co_return;
  }
  CompleteLogin(std::move(*token), std::move(*profile));
}

void VexaAuth::CompleteLogin(std::string token, VexaUserInfo profile) {
  idToken = std::move(token);
  Engine::Log::Info("Login successful!", this);
  userInfo = std::move(profile);
  Engine::Log::Info("Successfully parsed profile! Welcome, " + userInfo.name, this);
  StartCredentialCheck();
  // Token and profile are stored and the flag is cleared before the event, so a subscriber already
  // sees IsLoggedIn true and LoginUnderWay false.
  loginUnderWay = false;
  OnLoginSuccess.Raise();
}

void VexaAuth::StartCredentialCheck() {
  if (!VexaWallet::Instance) {
    Engine::Log::Warning("[VexaAuth] No VexaWallet: the credential check after the login was skipped.", this);
    return;
  }
  // The answer goes to a static event and the callback captures nothing, so it does not depend on
  // this component still existing.
  VexaWallet::Instance->CheckCredentialsValid([](bool valid) { CheckCredentialsResponse.Raise(valid); });
}

Engine::Coroutine VexaAuth::FetchUserInfoSequence(std::string accessToken) {
  if (!Engine::Http::Current()) co_return;
  BoundedRequest pending;
  co_await WaitBounded(Engine::HttpRequest::Get(UserInfoEndpoint()).AddHeader("Authorization", "Bearer " + accessToken),
                       pending);
  if (!pending.answered) co_return;
  Engine::Log::Format(Engine::LogLevel::Info, this, "{0}", pending.response.status);
  Engine::Log::Format(Engine::LogLevel::Info, this, "{0}", TransferResult(pending.response));
  if (!pending.response.Succeeded()) co_return;
  if (std::optional<VexaUserInfo> profile = VexaUserInfo::FromClaims(pending.response.body)) {
    userInfo = std::move(*profile);
    Engine::Log::Info("Login success: " + userInfo.ToJson(), this);
  }
}

Engine::Coroutine VexaAuth::WaitBounded(Engine::HttpRequest request, BoundedRequest& pending) {
  // Http::Current() is used here without a test: each caller must check it first, as both
  // coroutines do.
  pending.handle = Engine::Http::Current()->Send(request.SetTimeout(networkTimeoutSeconds).DropAtExit());
  Engine::Crypto::Stopwatch stopwatch = Engine::Crypto::Stopwatch::StartNew();
  while (true) {
    // Looked up each frame: the program may take its Http away while we wait.
    Engine::Http* http = Engine::Http::Current();
    const Engine::HttpResponse* response = http ? http->Find(pending.handle) : nullptr;
    if (response && response->done) {
      // Copied before Close, which gives up the slot the response pointer refers to.
      pending.response = *response;
      // The transfer's own bound is this wait's bound, and says so the same way.
      pending.answered = response->error != Engine::HttpResponse::TimedOut;
      pending.Close();
      co_return;
    }
    // Three ends share this branch: the request can no longer be found, the login was cancelled,
    // or the time is up. answered stays false in each, which is how the caller tells them from a
    // response.
    if (!response || _cancelled || stopwatch.ElapsedSeconds() > networkTimeoutSeconds) {
      if (http) http->Abort(pending.handle);
      pending.Close();
      co_return;
    }
    co_await Engine::NextFrame();
  }
}

void VexaAuth::Fail(std::string_view message) {
  Engine::Log::Warning("[VexaAuth] " + std::string(message), this);
  // Cleared before the event, so a listener may call Login again without this line undoing the new
  // attempt. An identity token from an earlier login is left in place.
  loginUnderWay = false;
  OnLoginFailed.Raise(std::string(message));
}

}  // namespace Vexa
