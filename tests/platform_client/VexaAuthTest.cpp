/*
 * Drives VexaAuth frame by frame against the fixture's local server, with answers set per path and
 * redirects posted straight to the deep-link receiver. A typical test loads the scene, attaches a
 * SignalRecorder, calls Login(), takes the state from the URL the browser was given, posts a
 * redirect with it and steps until the attempt ends. The outcome is then read from three sides:
 * the signals sent, the log, and the requests the server saw. Settings that matter at start must
 * be active before the scene loads, and answers must be set before the redirect that triggers the
 * request.
 */
#include "platform_client/VexaAuth.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "flow/PlatformLogin.h"
#include "platform_client/LoginUrls.h"
#include "platform_client/Pkce.h"
#include "platform_client/RedirectCheck.h"
#include "platform_client/VexaFixture.h"

namespace {

using Vexa::VexaAuth;

// Counts the outward signals of one VexaAuth and of the credential check.
class SignalRecorder {
 public:
  // Success and failure are events of this one object, while CheckCredentialsResponse is static
  // and outlives it. The recorder must therefore be made after the scene is loaded and be
  // destroyed before the test's captures of it go away.
  explicit SignalRecorder(VexaAuth& auth) : auth(auth) {
    auth.OnLoginSuccess.Subscribe(Success());
    auth.OnLoginFailed.Subscribe(Failure());
    VexaAuth::CheckCredentialsResponse.Subscribe(Credentials());
  }
  // The static event is left in every case, or it would keep a pointer to a dead recorder. The
  // other two are touched only while the recorded object is still the live instance; the address
  // is compared without using the object, which may be gone.
  ~SignalRecorder() {
    VexaAuth::CheckCredentialsResponse.Unsubscribe(Credentials());
    if (VexaAuth::Instance.Get() == &auth) {
      auth.OnLoginFailed.Unsubscribe(Failure());
      auth.OnLoginSuccess.Unsubscribe(Success());
    }
  }

  int successes = 0;
  std::vector<std::string> failures;
  std::vector<bool> credentialChecks;

 private:
  // Built by a function so that the constructor and the destructor pass the same object and the
  // same lambda. Two lambdas written out separately would be different functions, and the one to
  // remove would not equal the one added.
  Engine::Delegate<> Success() {
    return Engine::Delegate<>::Bound(this, [](void* self) { ++static_cast<SignalRecorder*>(self)->successes; });
  }
  Engine::Delegate<const std::string&> Failure() {
    return Engine::Delegate<const std::string&>::Bound(
        this, [](void* self, const std::string& message) { static_cast<SignalRecorder*>(self)->failures.push_back(message); });
  }
  Engine::Delegate<bool> Credentials() {
    return Engine::Delegate<bool>::Bound(
        this, [](void* self, bool valid) { static_cast<SignalRecorder*>(self)->credentialChecks.push_back(valid); });
  }

  VexaAuth& auth;
};

class VexaAuthTest : public ::Test::VexaFixture {
 protected:
  // Login(), then the redirect of that login with Code; steps until the attempt has ended.
  std::string Warning(const std::string& message) const { return "[VexaAuth] " + message; }
};

// Follows one good login from the first call to the last signal, including the exact URL and form
// body sent.
TEST_F(VexaAuthTest, ASuccessfulLoginWelcomesThePlayerChecksTheCredentialsAndSignalsOnce) {
  LoadPlatformScene();
  SignalRecorder signals(Auth());
  SetAnswer("/token", {200, R"({"access_token":"at","id_token":")" + IdTokenFor("Ada Lovelace") + R"("})"});
  SetAnswer("/rest/api/v1/clients/account-balance", {200, "{}"});
  EXPECT_FALSE(Auth().LoginUnderWay());
  Auth().Login();
  // No frame has run since Login(), so the attempt counts as under way at once, for the game's
  // flow code as well.
  EXPECT_TRUE(Auth().LoginUnderWay());
  EXPECT_TRUE(Zolta::PlatformLogin::UnderWay());
  std::string url = BrowserUrl();
  std::map<std::string, std::string> query = Vexa::ParseQuery(url);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. The URL is compared only up to "state=", because what follows is random.
  EXPECT_EQ(url.rfind(server.Url("/auth?response_type=code&scope=openid%20profile%20in-app-purchases%20rewards"
                                 "&redirect_uri=vexawallet%3A%2F%2Foauth-callback&client_id=zolta-client&state="),
                      0),
            0u)
      << url;
  // 22 characters are 16 random bytes in unpadded base64url, and 43 are the 32 bytes of a SHA-256
  // hash.
  EXPECT_EQ(query["state"].size(), 22u);
  EXPECT_EQ(query["code_challenge"].size(), 43u);

  deepLinks.Post(Redirect(Code, query["state"]));
  // The credential check is the last signal to arrive. The three frames after it give a doubled
  // signal time to show up in the counts below.
  ASSERT_TRUE(StepUntil([&] { return !signals.credentialChecks.empty(); }));
  Step(3);

  EXPECT_TRUE(Auth().IsLoggedIn());
  EXPECT_FALSE(Auth().LoginUnderWay());
  EXPECT_FALSE(Zolta::PlatformLogin::UnderWay());
  EXPECT_EQ(Auth().UserInfo().name, "Ada Lovelace");
  EXPECT_EQ(Auth().UserInfo().sub, "user-1");
  EXPECT_EQ(Auth().UserInfo().nickname, "ada");
  EXPECT_EQ(Auth().UserInfo().bio, "drives");
  EXPECT_TRUE(log.Contains("Login successful!"));
  EXPECT_TRUE(log.Contains("Successfully parsed profile! Welcome, Ada Lovelace"));
  EXPECT_EQ(signals.successes, 1);
  EXPECT_TRUE(signals.failures.empty());
  EXPECT_EQ(signals.credentialChecks, std::vector<bool>{true});

  std::vector<::Test::SeenRequest> token = Seen("/token");
  ASSERT_EQ(token.size(), 1u);
  EXPECT_EQ(token[0].headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
  // The verifier is the one whose challenge the browser carried.
  std::map<std::string, std::string> form = Vexa::ParseQuery("?" + token[0].body);
  // ParseQuery() reads only what follows a '?', so one was put in front of the form body to split
  // it with the same function.
  EXPECT_EQ(Vexa::Pkce::CodeChallenge(form["code_verifier"]), query["code_challenge"]);
  // The verifier is random, so it is taken from the body itself; all the rest, including the order
  // of the fields, must match exactly.
  EXPECT_EQ(token[0].body, std::string("grant_type=authorization_code&code=") + Code +
                               "&redirect_uri=vexawallet%3A%2F%2Foauth-callback&client_id=zolta-client"
                               "&client_secret=" + ClientSecret + "&code_verifier=" + form["code_verifier"]);
}

TEST_F(VexaAuthTest, LoginOnStartOpensTheBrowserWithTheConfiguredScheme) {
  // The settings go in before the scene loads because the login begins as the scene starts,
  // without a call to Login() here. The callback address is the configured scheme followed by
  // "://oauth-callback".
  Vexa::VexaSettings settings = ServerSettings();
  settings.loginOnStart = true;
  settings.mobileRedirectScheme = "zolta-test";
  Vexa::VexaSettings::Active() = settings;
  LoadPlatformScene();
  EXPECT_TRUE(Auth().LoginUnderWay());
  EXPECT_EQ(Vexa::ParseQuery(BrowserUrl())["redirect_uri"], "zolta-test://oauth-callback");
}

TEST_F(VexaAuthTest, TokenEndpointFailureMessages) {
  LoadPlatformScene();
  const std::string bad = "HTTP/1.1 400 Bad Request";
  struct Case {
    int status;
    std::string body;
    const char* contentType;
    std::string message;
  };
  // An error member is shown first, with its description if that is not empty, and the status line
  // goes in brackets. Without one, the status line leads and a non-empty body follows after a
  // dash. A 200 answer needs a non-empty id_token; a missing one, an empty one and a body that is
  // no JSON all end in the same message.
  const Case cases[] = {
      {400, "", "text/plain", "Token exchange failed: " + bad},
      {400, R"({"error":"invalid_grant","error_description":"grant request is invalid"})", "application/json",
       "Token exchange failed: invalid_grant: grant request is invalid (" + bad + ")"},
      {400, R"({"error":"invalid_grant","error_description":""})", "application/json",
       "Token exchange failed: invalid_grant (" + bad + ")"},
      {400, R"({"message":"no error member"})", "application/json",
       "Token exchange failed: " + bad + R"( — {"message":"no error member"})"},
      {500, "<html><body>down</body></html>", "text/html",
       "Token exchange failed: HTTP/1.1 500 Internal Server Error — <html><body>down</body></html>"},
      {200, R"({"access_token":"at"})", "application/json", "Token response had no id_token."},
      {200, R"({"id_token":""})", "application/json", "Token response had no id_token."},
      {200, "not json at all", "text/plain", "Token response had no id_token."},
  };
  for (const Case& c : cases) {
    // A new recorder for each row drops the failures of the row before, so exactly one message is
    // expected.
    SignalRecorder signals(Auth());
    SetAnswer("/token", {c.status, c.body, c.contentType});
    // The last three rows share one message, so without clearing, the log of an earlier row could
    // satisfy a later one.
    log.Clear();
    LoginAndRedirect();
    EXPECT_EQ(signals.failures, std::vector<std::string>{c.message});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, Warning(c.message))) << c.message;
    EXPECT_EQ(signals.successes, 0);
    EXPECT_FALSE(Auth().IsLoggedIn());
  }
}

TEST_F(VexaAuthTest, RedirectsThatFailBeforeAnyRequest) {
  LoadPlatformScene();
  // A good token answer stands ready, so a redirect let through by mistake would reach the server
  // and log the player in.
  SetAnswer("/token", {200, R"({"id_token":")" + IdTokenFor("Ada") + R"("})"});
  const std::string mismatch = "State mismatch — possible CSRF, aborting login.";
  SignalRecorder signals(Auth());
  // With no login started there is no state to compare with, and the redirect is reported as a
  // mismatch rather than ignored.
  deepLinks.Post(Redirect(Code, "no-login-started"));
  Step();
  Auth().Login();
  std::string state = BrowserState();
  std::string oneOff = state;
  // Only the last character differs, so a comparison that stopped early would let this state pass.
  oneOff.back() = oneOff.back() == 'A' ? 'B' : 'A';
  // The last link has no '?', so nothing in it is read as a parameter. It lacks both code and
  // state, and the message names the code, which shows that the code is checked before the state.
  for (const std::string& link :
       {Redirect(Code, oneOff), "vexawallet://oauth-callback?error=access_denied&state=" + state,
        "vexawallet://oauth-callback?state=" + state, "vexawallet://oauth-callback/&code=x&state=" + state}) {
    deepLinks.Post(link);
    Step();
  }
  EXPECT_EQ(signals.failures, (std::vector<std::string>{mismatch, mismatch, "Vexa login denied: access_denied",
                                                         "No authorization code in redirect.",
                                                         "No authorization code in redirect."}));
  EXPECT_TRUE(Seen("/token").empty());
  EXPECT_FALSE(Auth().IsLoggedIn());
}

TEST_F(VexaAuthTest, ARedirectToAnotherSchemeOrHostIsRefusedBeforeAnyRequest) {
  LoadPlatformScene();
  SetAnswer("/token", {200, R"({"id_token":")" + IdTokenFor("Ada") + R"("})"});
  SignalRecorder signals(Auth());
  Auth().Login();
  // Code and state are the right ones, so only the scheme or the host can be the reason for a
  // refusal.
  const std::string query = std::string("?code=") + Code + "&state=" + BrowserState();
  // The near misses matter most: a host that merely begins with "oauth-callback", a scheme one
  // letter too long, and the right words without the "//".
  for (const std::string& link : {"https://evil.example/steal" + query, "vexawallet://evil.example" + query,
                                  "vexawallet://oauth-callback.evil.example" + query, "vexawalletx://oauth-callback" + query,
                                  "other://oauth-callback" + query, "vexawallet:oauth-callback" + query}) {
    deepLinks.Post(link);
    Step();
  }
  EXPECT_EQ(signals.failures, std::vector<std::string>(6, std::string(Vexa::RedirectCheck::ForeignRedirect)));
  EXPECT_TRUE(Seen("/token").empty());
  // The same code and state are used again, so this also shows that six refused redirects did not
  // use up the state of the running login.
  deepLinks.Post("VexaWallet://OAuth-Callback" + query);
  EXPECT_TRUE(StepUntil([&] { return Auth().IsLoggedIn(); })) << "scheme and host compare without regard to case";
  // Lets the request that follows a login finish while the recorder still exists.
  StepUntil([&] { return http.InFlight() == 0; });
}

// Covers both ends of an exchange, first a refused one and then a completed one. In each case the
// state is sent a second time and must be rejected without another token request.
TEST_F(VexaAuthTest, AStateIsGoodForOneExchange) {
  LoadPlatformScene();
  SignalRecorder signals(Auth());
  SetAnswer("/token", {400, R"({"error":"invalid_grant"})"});
  Auth().Login();
  const std::string state = BrowserState();
  deepLinks.Post(Redirect(Code, state));
  ASSERT_TRUE(StepUntil([&] { return !Auth().LoginUnderWay(); }));
  // The server would now accept the exchange, so only the used-up state stands between the second
  // redirect and a login.
  SetAnswer("/token", {200, R"({"id_token":")" + IdTokenFor("Ada") + R"("})"});
  SetAnswer("/rest/api/v1/clients/account-balance", {200, "{}"});
  deepLinks.Post(Redirect("another-code", state));
  // Frames are run before the count is read, so that a request sent by mistake would have reached
  // the server.
  Step(3);
  EXPECT_EQ(Seen("/token").size(), 1u) << "the failed exchange used the state up";
  ASSERT_EQ(signals.failures.size(), 2u);
  EXPECT_EQ(signals.failures[1], "State mismatch — possible CSRF, aborting login.");

  Auth().Login();
  const std::string second = BrowserState();
  deepLinks.Post(Redirect(Code, second));
  ASSERT_TRUE(StepUntil([&] { return !Auth().LoginUnderWay(); }));
  ASSERT_TRUE(StepUntil([&] { return http.InFlight() == 0; }));
  ASSERT_TRUE(Auth().IsLoggedIn());
  // Replaying the redirect must leave the count at two: one request for the failed exchange and
  // one for the completed one.
  deepLinks.Post(Redirect(Code, second));
  Step(3);
  EXPECT_EQ(Seen("/token").size(), 2u) << "the completed exchange used its state up too";
  EXPECT_EQ(signals.failures.back(), "State mismatch — possible CSRF, aborting login.");
  EXPECT_EQ(signals.successes, 1);
  StepUntil([&] { return http.InFlight() == 0; });
}

// Only the state of the latest Login() is kept. A browser tab left over from the first attempt can
// therefore no longer finish the login.
TEST_F(VexaAuthTest, ASecondLoginMakesTheFirstRedirectFailTheStateCheck) {
  LoadPlatformScene();
  SignalRecorder signals(Auth());
  Auth().Login();
  std::string first = BrowserState();
  Auth().Login();
  std::string second = BrowserState();
  EXPECT_NE(first, second);
  deepLinks.Post(Redirect(Code, first));
  Step();
  EXPECT_EQ(signals.failures, std::vector<std::string>{"State mismatch — possible CSRF, aborting login."});
  EXPECT_TRUE(Seen("/token").empty());
}

TEST_F(VexaAuthTest, CancelDuringTheExchangeAbortsItAtTheNextFrame) {
  LoadPlatformScene();
  // The answer is good but held back until OpenGate(), which keeps the exchange open for as long
  // as the test needs.
  SetAnswer("/token", {200, R"({"id_token":")" + IdTokenFor("Ada") + R"("})", "application/json", true});
  SignalRecorder signals(Auth());
  Auth().Login();
  deepLinks.Post(Redirect(Code, BrowserState()));
  // The request must be on its way before Cancel(), or the test would repeat the case of a
  // redirect that comes after a cancel.
  ASSERT_TRUE(StepUntil([&] { return http.InFlight() == 1; }));
  Auth().Cancel();
  // Cancel() ends the attempt at once for anyone asking, but the failure signal and the end of the
  // transfer are expected only after the next frame.
  EXPECT_FALSE(Auth().LoginUnderWay());
  Step();
  EXPECT_EQ(signals.failures, std::vector<std::string>{"Login cancelled."});
  EXPECT_EQ(http.InFlight(), 0);
  // Releases the held answer after the cancel: a token that arrives late must neither log the
  // player in nor raise a success.
  OpenGate();
  Step(3);
  EXPECT_FALSE(Auth().IsLoggedIn());
  EXPECT_EQ(signals.successes, 0);
}

TEST_F(VexaAuthTest, ARedirectAfterCancelIsAbortedOnItsFirstCheck) {
  LoadPlatformScene();
  SetAnswer("/token", {200, R"({"id_token":")" + IdTokenFor("Ada") + R"("})"});
  SignalRecorder signals(Auth());
  Auth().Login();
  std::string state = BrowserState();
  Auth().Cancel();
  deepLinks.Post(Redirect(Code, state));
  Step(2);
  // One message, and it is the cancel rather than a state mismatch: the state still fits after
  // Cancel(), and the attempt is stopped by the cancel instead.
  EXPECT_EQ(signals.failures, std::vector<std::string>{"Login cancelled."});
  EXPECT_FALSE(Auth().IsLoggedIn());
}

TEST_F(VexaAuthTest, NoAnswerWithinTheBoundTimesOut) {
  // The bound is 0.2 s so that the test stays short; the server holds its answer, so nothing but
  // this bound can end the exchange.
  LoadPlatformScene("", 0.2f);
  SetAnswer("/token", {200, "{}", "application/json", true});
  SignalRecorder signals(Auth());
  LoginAndRedirect();
  EXPECT_EQ(signals.failures, std::vector<std::string>{"Token exchange timed out — no response from Vexa."});
  // The timed-out request is dropped as well, not just reported.
  EXPECT_EQ(http.InFlight(), 0);
}

TEST_F(VexaAuthTest, AnIdentityTokenWithUnreadableClaimsIsNoLogin) {
  LoadPlatformScene();
  SignalRecorder signals(Auth());
  // Answers the credential check in case one is made, so that a login accepted by mistake would
  // leave a trace in the recorder and at the server.
  SetAnswer("/rest/api/v1/clients/account-balance", {200, "{}"});
  // Each token breaks at a different step: no parts to split, a payload that is no JSON, a part of
  // 5 characters that cannot be decoded, JSON that is an array instead of an object, and a name
  // that is a number instead of text.
  for (const std::string& token : {std::string("no-dots"), IdTokenWithPayload("not json"), std::string("h.abcde.s"),
                                   IdTokenWithPayload(R"(["claims"])"), IdTokenWithPayload(R"({"name":42})")}) {
    SetAnswer("/token", {200, R"({"id_token":")" + token + R"("})"});
    LoginAndRedirect();
    EXPECT_FALSE(Auth().IsLoggedIn()) << token;
    // A token whose claims cannot be read is not kept either, so later code cannot find it and
    // take the player for logged in.
    EXPECT_TRUE(Auth().IdToken().empty()) << token;
  }
  EXPECT_EQ(signals.failures, std::vector<std::string>(5, "Login failed: the identity token could not be read."));
  EXPECT_EQ(signals.successes, 0);
  EXPECT_TRUE(signals.credentialChecks.empty());
  EXPECT_TRUE(Seen("/rest/api/v1/clients/account-balance").empty());
  EXPECT_FALSE(log.Contains("Login successful!"));
}

// Calls the profile request by itself, without a login. The token given goes into the
// Authorization header, and the answer fills UserInfo() and is logged word for word.
TEST_F(VexaAuthTest, FetchUserInfoReadsTheProfileWithTheBearerToken) {
  LoadPlatformScene();
  SetAnswer("/me", {200, R"({"sub":"u-2","name":"Grace","nickname":"g","bio":"navy"})"});
  Auth().FetchUserInfo("access-t0ken-3");
  StepUntil([&] { return log.Contains("Login success: "); });
  std::vector<::Test::SeenRequest> me = Seen("/me");
  ASSERT_EQ(me.size(), 1u);
  EXPECT_EQ(me[0].headers.find("Authorization")->second, "Bearer access-t0ken-3");
  EXPECT_EQ(Auth().UserInfo().name, "Grace");
  EXPECT_TRUE(log.Contains("200"));
  EXPECT_TRUE(log.Contains("Success"));
  EXPECT_TRUE(log.Contains(R"(Login success: {"sub":"u-2","name":"Grace","nickname":"g","bio":"navy"})"));
  EXPECT_FALSE(Auth().IsLoggedIn()) << "a profile is no login";
}

TEST_F(VexaAuthTest, WithoutLoginSettingsNothingHappensAndThatIsSaidOnce) {
  Vexa::VexaSettings::Active() = {};
  // Asks for a login at start although the other settings are at their defaults. Two scene loads
  // and one direct call make three occasions to complain, yet the message may appear only once.
  Vexa::VexaSettings::Active().loginOnStart = true;
  LoadScene(R"({"scene": "Offline", "objects": [{"name": "Vexa", "components": [{"type": "Vexa.VexaAuth"}]}]})");
  Auth().Login();
  LoadScene(R"({"scene": "Offline", "objects": [{"name": "Vexa", "components": [{"type": "Vexa.VexaAuth"}]}]})");
  Step();
  EXPECT_EQ(log.Count("Vexa login is off: no platform settings"), 1u);
  EXPECT_FALSE(Auth().LoginUnderWay());
  EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "browser-url"));
}

// The first instance stays and the later one gives way, whatever its object is called. The message
// is there right after loading, while the object is looked for only after a frame.
TEST_F(VexaAuthTest, ASecondVexaAuthRemovesItsOwnObject) {
  LoadPlatformScene(R"({"name": "Second", "components": [{"type": "Vexa.VexaAuth"}]})");
  EXPECT_EQ(&Auth().gameObject(), Find("/Vexa"));
  EXPECT_TRUE(log.Contains("More than one Vexa.VexaAuth exists. Destroying self..."));
  Step();
  EXPECT_EQ(Find("/Second"), nullptr);
  // A second subscription would handle each redirect twice, and the second pass would find the
  // state already used.
  EXPECT_EQ(deepLinks.OnDeepLink.Count(), 1u) << "only the live instance listens for redirects";
}

// The subscription follows the enabled flag: 1, then 0, then 1 again. A count of 2 at the end
// would mean that enabling added a listener without the earlier one having been removed.
TEST_F(VexaAuthTest, DisablingStopsListeningForRedirects) {
  LoadPlatformScene();
  EXPECT_EQ(deepLinks.OnDeepLink.Count(), 1u);
  Auth().SetEnabled(false);
  EXPECT_EQ(deepLinks.OnDeepLink.Count(), 0u);
  Auth().SetEnabled(true);
  EXPECT_EQ(deepLinks.OnDeepLink.Count(), 1u);
}

}  // namespace

namespace {

TEST_F(VexaAuthTest, ABrowserThatCannotStartEndsTheAttempt) {
  Vexa::VexaSettings settings = ServerSettings();
  // The path names no program, so starting the browser fails inside Login(). No frame is run
  // before the checks: the attempt is over and reported by the time the call returns.
  settings.browserCommand = {"/nonexistent/zolta-browser"};
  Vexa::VexaSettings::Active() = settings;
  LoadPlatformScene();
  SignalRecorder signals(Auth());
  Auth().Login();
  EXPECT_FALSE(Auth().LoginUnderWay());
  EXPECT_EQ(signals.failures, std::vector<std::string>{"Could not open the browser for the login."});
}

TEST_F(VexaAuthTest, WithoutANetworkTheExchangeFailsAtOnce) {
  LoadPlatformScene();
  SignalRecorder signals(Auth());
  Auth().Login();
  std::string state = BrowserState();
  // The network is taken away only after the login has opened the browser, so the attempt gets as
  // far as the redirect and fails at the token request.
  runtime->RemoveSystem(&http);
  deepLinks.Post(Redirect(Code, state));
  // A single frame is enough: the failure comes at once instead of after the network timeout.
  Step();
  EXPECT_EQ(signals.failures, std::vector<std::string>{"Token exchange failed: the game has no network access."});
}

}  // namespace
