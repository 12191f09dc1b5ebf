// The login against a real OpenID provider on loopback: the browser is played over plain HTTP
// and the redirect comes back through the game's deep-link socket.
#include <gtest/gtest.h>

#include <future>

#include "engine/os/DataFolderLock.h"
#include "engine/os/DeepLinkClient.h"
#include "engine/os/UserFolders.h"
#include "platform_client/Pkce.h"
#include "platform_client/VexaFixture.h"
#include "support/BrowserAgent.h"
#include "support/OidcProvider.h"

namespace {

using ::Test::BrowserAgent;

// Shorter than the 10 s of WaitForTheEnd(), so a provider that hangs ends in a login failure with
// its message rather than in an expired wait.
constexpr float LoginTimeoutSeconds = 5;

// Two servers take part: the provider handles authorization and token, while the fixture's own
// server still answers the balance request that checks the credentials.
class VexaAuthProviderTest : public ::Test::VexaFixture {
 protected:
  // The order matters: the settings are active before the scene that uses them loads, the data
  // folder exists before it is locked, and the socket listens under that lock before any browser
  // could send a redirect. Login() comes last, so the caller can go straight on to BrowserUrl().
  void StartLogin(const ::Test::OidcProvider& provider, float networkTimeoutSeconds = LoginTimeoutSeconds) {
    Vexa::VexaSettings settings = ServerSettings();
    settings.identityBaseUrl = provider.BaseUrl();
    settings.clientId = provider.ClientId();
    settings.apiSecret = provider.ClientSecret();
    Vexa::VexaSettings::Active() = settings;
    Engine::Os::CreatePrivateFolders(scratch.Path() / "data");
    dataFolderLock = Engine::Os::DataFolderLock(scratch.Path() / "data");
    ASSERT_TRUE(deepLinks.Listen(dataFolderLock));
    SetAnswer("/rest/api/v1/clients/account-balance", {200, R"({"debits":0,"credits":0,"available":0})"});
    LoadPlatformScene("", networkTimeoutSeconds);
    Auth().Login();
  }

  // What the operating system does with the provider's redirect: `zolta --deep-link URL`,
  // whose hand-over waits for the game's answer while the game runs its frames.
  void DeliverThroughSocket(const std::string& link) {
    // Send() runs on a second thread because it blocks until the game answers. Called on this
    // thread, it would hold up the very frames that produce the answer.
    auto handedOver = std::async(std::launch::async, [this, link] { return Engine::Os::DeepLinkClient::Send(scratch.Path() / "data", link); });
    // A wait of zero seconds only asks whether the result is there, so frames keep running between
    // the checks.
    StepUntil([&] { return handedOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    ASSERT_TRUE(handedOver.get());
  }


  // The end of the login is not enough: a successful one is followed by the credential check,
  // whose request must be finished before a test counts requests or reads the log.
  void WaitForTheEnd() { ASSERT_TRUE(StepUntil([this] { return !Auth().LoginUnderWay() && http.InFlight() == 0; }, std::chrono::seconds(10))); }
  bool Failed(const std::string& message) const { return log.Contains(Engine::LogLevel::Warning, "[VexaAuth] " + message); }

  Engine::Os::DataFolderLock dataFolderLock;
};

// Plays the whole path: authorization URL, sign-in, redirect through the socket, token exchange,
// profile from the identity token, and one balance request.
TEST_F(VexaAuthProviderTest, ASignInAtTheProviderLogsThePlayerInAndChecksTheCredentials) {
  ::Test::OidcProvider provider;
  StartLogin(provider);
  const std::string link = ::Test::DeepLinkAfterLogin(BrowserUrl());
  EXPECT_FALSE(::Test::QueryParameter(link, "iss").empty()) << "a real provider names itself in the redirect";
  DeliverThroughSocket(link);
  WaitForTheEnd();

  ASSERT_TRUE(Auth().IsLoggedIn()) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(Auth().UserInfo().name, "Ada Racer");
  EXPECT_EQ(Auth().UserInfo().nickname, "ada");
  EXPECT_EQ(Auth().UserInfo().bio, "Delivers fast");
  EXPECT_EQ(Auth().UserInfo().sub, ::Test::OidcProvider::Subject);
  EXPECT_TRUE(log.Contains("Successfully parsed profile! Welcome, Ada Racer"));
  EXPECT_EQ(Seen("/rest/api/v1/clients/account-balance").size(), 1u);
}

// One way for a login to go wrong. The delay and the timeout work together: 3000 ms against 0.5 s
// runs into the timeout, while 3000 ms against 5 s leaves the request open long enough to be
// cancelled.
struct FailedLogin {
  const char* name;
  int tokenDelayMs;
  BrowserAgent::Consent consent;
  float timeoutSeconds;
  // Changes the authorization URL before the browser opens it, or the redirect after it.
  std::string (*alterUrl)(std::string);
  std::string (*alterLink)(std::string);
  bool cancelDuringExchange;
  // Looked for as a part of the logged warning, so a row may give just the beginning of a longer
  // message.
  const char* message;
};

std::string Unchanged(std::string text) { return text; }

// The provider binds the code to a challenge the game's verifier does not answer.
std::string OtherChallenge(std::string url) {
  const std::string key = "code_challenge=";
  // The '=' in the key keeps the search from stopping at "code_challenge_method". That parameter
  // follows the challenge, so there is a '&' to mark the end of the value.
  const size_t at = url.find(key) + key.size();
  return url.replace(at, url.find('&', at) - at, Vexa::Pkce::CodeChallenge("a-verifier-that-the-game-never-made-0123456789"));
}

// Changes just the first character of the state: 'A' becomes 'B' and anything else becomes 'A', so
// the result differs whatever the random value was.
std::string OtherState(std::string link) {
  const size_t at = link.find("state=") + 6;
  link[at] = link[at] == 'A' ? 'B' : 'A';
  return link;
}

class VexaAuthProviderFailureTest : public VexaAuthProviderTest, public ::testing::WithParamInterface<FailedLogin> {};

TEST_P(VexaAuthProviderFailureTest, FailsWithItsMessageAndLeavesThePlayerLoggedOut) {
  const FailedLogin& c = GetParam();
  ::Test::OidcProviderOptions options;
  options.tokenDelayMs = c.tokenDelayMs;
  ::Test::OidcProvider provider(options);
  StartLogin(provider, c.timeoutSeconds);
  // Read from the inside out: the URL is altered, the browser signs in or aborts, the resulting
  // link is altered, and only then does the game receive it.
  DeliverThroughSocket(c.alterLink(::Test::DeepLinkAfterLogin(c.alterUrl(BrowserUrl()), c.consent)));
  if (c.cancelDuringExchange) {
    // Proves that the token request is still open; without that, Cancel() would not be tested in
    // the middle of an exchange.
    ASSERT_GT(http.InFlight(), 0);
    Auth().Cancel();
  }
  WaitForTheEnd();
  EXPECT_TRUE(Failed(c.message)) << ::testing::PrintToString(log.Lines());
  EXPECT_FALSE(Auth().IsLoggedIn());
  EXPECT_FALSE(log.Contains("Login successful!"));
}

// The name of a row becomes the end of the test's name, so it must be unique and made of
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Cases, VexaAuthProviderFailureTest,
    ::testing::Values(
        FailedLogin{"WrongVerifier", 0, BrowserAgent::Consent::Grant, LoginTimeoutSeconds, OtherChallenge, Unchanged, false,
                    "Token exchange failed: invalid_grant"},
        FailedLogin{"DeniedConsent", 0, BrowserAgent::Consent::Abort, LoginTimeoutSeconds, Unchanged, Unchanged, false,
                    "Vexa login denied: access_denied"},
        FailedLogin{"StateMismatch", 0, BrowserAgent::Consent::Grant, LoginTimeoutSeconds, Unchanged, OtherState, false,
                    "State mismatch — possible CSRF, aborting login."},
        FailedLogin{"CancelDuringTheExchange", 3000, BrowserAgent::Consent::Grant, LoginTimeoutSeconds, Unchanged, Unchanged, true,
                    "Login cancelled."},
        FailedLogin{"TimeOut", 3000, BrowserAgent::Consent::Grant, 0.5f, Unchanged, Unchanged, false,
                    "Token exchange timed out — no response from Vexa."}),
    [](const ::testing::TestParamInfo<FailedLogin>& info) { return std::string(info.param.name); });

}  // namespace
