/*
 * Checks the child-process OpenID provider from outside, through the same steps a client takes: an
 * authorization URL is opened in the browser agent, the code is read from the deep link, and the
 * code is exchanged for tokens at /token. The fixture supplies these steps as helpers, and each
 * test creates its own provider, so codes and secrets are not shared between tests. Refused
 * exchanges, declined logins, slow answers, shutdown and failed starts are covered as well.
 */
#include "support/OidcProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/PercentEncoding.h"
#include "engine/net/Http.h"
#include "support/BrowserAgent.h"

namespace {

using Engine::HttpResponse;
using Test::BrowserAgent;
using Test::BrowserOutcome;
using Test::OidcProvider;
using Test::OidcProviderOptions;
using Test::QueryParameter;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The example pair of RFC 7636, appendix B.
constexpr std::string_view Verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
// This is the unpadded base64url form of the verifier's SHA-256 hash, as method S256 demands, so
// the two constants can only be changed together.
constexpr std::string_view Challenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";
constexpr std::string_view State = "state-4711";

// The redirect URI and the space-separated scopes need percent-encoding. State and challenge
// consist of characters that are valid in a query and go in as they are.
std::string AuthorizationUrl(const OidcProvider& provider) {
  using Engine::Crypto::PercentEncode;
  return provider.Url("/auth") + "?response_type=code&client_id=" + PercentEncode(provider.ClientId()) +
         "&redirect_uri=" + PercentEncode(OidcProvider::RedirectUri) + "&scope=" + PercentEncode(OidcProvider::Scopes) +
         "&state=" + std::string(State) + "&code_challenge=" + std::string(Challenge) + "&code_challenge_method=S256";
}

// The last argument turns parse exceptions off: a body that is not JSON gives a discarded value
// instead.
nlohmann::json JsonOf(const HttpResponse& response) { return nlohmann::json::parse(response.body, nullptr, false); }

// The claims of a JWT, read without checking its signature.
nlohmann::json ClaimsOf(const std::string& jwt) {
  // The payload lies between the first two dots. For "aa.bbb.cc" the start is 3 and the next dot
  // is at 6, so three characters, "bbb", are decoded.
  size_t payloadStart = jwt.find('.') + 1;
  std::optional<Engine::Crypto::Bytes> payload =
      Engine::Crypto::Base64UrlDecode(std::string_view(jwt).substr(payloadStart, jwt.find('.', payloadStart) - payloadStart));
  if (!payload) return {};
  return nlohmann::json::parse(payload->begin(), payload->end(), nullptr, false);
}

// The parts of a code exchange that a test may spoil; the defaults make a valid one.
struct Redemption {
  std::string verifier{Verifier};
  std::string clientSecret;  // empty: the provider's own
};

class OidcProviderTest : public ::testing::Test {
 protected:
  // Console logging is off during each test and on again afterwards.
  OidcProviderTest() { Engine::Log::SetConsole(false); }
  ~OidcProviderTest() override { Engine::Log::SetConsole(true); }

  // Plays the whole login in the agent and gives the deep link it ended on.
  std::string LogIn(const OidcProvider& provider, BrowserAgent::Consent consent = BrowserAgent::Consent::Grant) {
    return DeepLinkAfterLogin(AuthorizationUrl(provider), consent);
  }

  // Kept apart from Redeem so that a test can change the request before sending it, as the
  // time-out test does.
  static Engine::HttpRequest RedemptionRequest(const OidcProvider& provider, const std::string& code,
                                               const Redemption& redemption = {}) {
    std::string secret = redemption.clientSecret.empty() ? provider.ClientSecret() : redemption.clientSecret;
    return Engine::HttpRequest::PostForm(provider.Url("/token"), {{"grant_type", "authorization_code"},
                                                                  {"code", code},
                                                                  {"redirect_uri", std::string(OidcProvider::RedirectUri)},
                                                                  {"client_id", provider.ClientId()},
                                                                  {"client_secret", secret},
                                                                  {"code_verifier", redemption.verifier}});
  }

  HttpResponse Redeem(const OidcProvider& provider, const std::string& code, const Redemption& redemption = {}) {
    return Exchange(RedemptionRequest(provider, code, redemption));
  }

  HttpResponse Exchange(const Engine::HttpRequest& request) {
    HttpResponse result;
    // The callback writes to a local variable by reference, so it has to run before this function
    // returns; hence FinishInFlight comes before the return.
    http.Send(request, [&](const HttpResponse& response) { result = response; });
    http.FinishInFlight();
    return result;
  }

  Engine::LogCapture log;
  Engine::Http http;
};

TEST_F(OidcProviderTest, GrantedLoginDeepLinksBackWithCodeStateAndIssuer) {
  OidcProvider provider;
  // Opens the agent directly instead of using LogIn, because the visited URLs are checked too and
  // LogIn returns just the deep link.
  BrowserOutcome outcome = BrowserAgent().Open(AuthorizationUrl(provider));

  ASSERT_TRUE(outcome.ReachedDeepLink()) << outcome.error;
  EXPECT_THAT(outcome.deepLink, StartsWith(std::string(OidcProvider::RedirectUri) + "?"));
  EXPECT_FALSE(QueryParameter(outcome.deepLink, "code").empty());
  EXPECT_EQ(QueryParameter(outcome.deepLink, "state"), State);
  EXPECT_EQ(QueryParameter(outcome.deepLink, "iss"), provider.BaseUrl());
  // Handed back exactly as the provider encoded it, as the operating system would.
  EXPECT_THAT(outcome.deepLink, HasSubstr("&iss=" + Engine::Crypto::PercentEncode(provider.BaseUrl())));
  // QueryParameter gives an empty string for an absent parameter, so this holds when no error was
  // sent.
  EXPECT_EQ(QueryParameter(outcome.deepLink, "error"), "");
  // The interactions were played, not skipped: the session cookie carried the login into consent.
  EXPECT_GE(std::count_if(outcome.visited.begin(), outcome.visited.end(),
                          [](const std::string& url) { return url.find("/interaction/") != std::string::npos; }),
            2);
}

TEST_F(OidcProviderTest, CodeAndVerifierBuyAnIdTokenWithTheUsersProfile) {
  OidcProviderOptions options;
  // The non-ASCII letter, spaces, plus, semicolon and ampersand must survive the way out through
  // environment variables and the way back in the token's JSON.
  options.user = {"Zoë Quick", "zoe q", "Rides + delivers; fast & far"};
  OidcProvider provider(options);
  std::string code = QueryParameter(LogIn(provider), "code");

  HttpResponse response = Redeem(provider, code);

  ASSERT_EQ(response.status, 200) << response.body;
  nlohmann::json tokens = JsonOf(response);
  EXPECT_EQ(tokens.value("scope", ""), OidcProvider::Scopes);
  EXPECT_FALSE(tokens.value("access_token", "").empty());
  nlohmann::json claims = ClaimsOf(tokens.value("id_token", ""));
  EXPECT_EQ(claims.value("sub", ""), OidcProvider::Subject);
  EXPECT_EQ(claims.value("name", ""), "Zoë Quick");
  EXPECT_EQ(claims.value("nickname", ""), "zoe q");
  EXPECT_EQ(claims.value("bio", ""), "Rides + delivers; fast & far");
  EXPECT_EQ(claims.value("aud", ""), provider.ClientId());
  EXPECT_EQ(claims.value("iss", ""), provider.BaseUrl());
}

// One spoiled exchange with the HTTP status and the OAuth error code it must produce.
struct RejectedRedemption {
  const char* name;
  Redemption redemption;
  int status;
  const char* error;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const RejectedRedemption& rejected, std::ostream* out) { *out << rejected.name; }

class OidcRejectedRedemptionTest : public OidcProviderTest, public ::testing::WithParamInterface<RejectedRedemption> {};

TEST_P(OidcRejectedRedemptionTest, IsRefusedAndLeavesTheCodeRedeemable) {
  OidcProvider provider;
  std::string code = QueryParameter(LogIn(provider), "code");

  HttpResponse rejected = Redeem(provider, code, GetParam().redemption);

  EXPECT_EQ(rejected.status, GetParam().status);
  EXPECT_EQ(JsonOf(rejected).value("error", ""), GetParam().error) << rejected.body;
  // The same code with the right values must still work, which shows that the refused attempt did
  // not use it up.
  EXPECT_EQ(Redeem(provider, code).status, 200);
}

// Each case spoils one value. The empty secret in the first stands for the provider's own, so just
// the verifier is wrong; at 44 characters it is within the 43 to 128 that PKCE allows, so it fails
// by not matching, not by its length. The second keeps the right verifier and fails at client
// authentication.
INSTANTIATE_TEST_SUITE_P(
    Cases, OidcRejectedRedemptionTest,
    ::testing::Values(
        RejectedRedemption{"WrongVerifier", {"wrong-verifier-wrong-verifier-wrong-verifier", ""}, 400, "invalid_grant"},
        RejectedRedemption{"WrongSecret", {std::string(Verifier), "not-the-secret"}, 401, "invalid_client"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OidcProviderTest, ARedeemedCodeIsInvalidTheSecondTime) {
  OidcProvider provider;
  std::string code = QueryParameter(LogIn(provider), "code");
  // The first exchange must succeed, or the refusal below would not show that reuse was the cause.
  ASSERT_EQ(Redeem(provider, code).status, 200);

  HttpResponse reused = Redeem(provider, code);

  EXPECT_EQ(reused.status, 400);
  EXPECT_EQ(JsonOf(reused).value("error", ""), "invalid_grant");
}

// A login can be declined from either side: by the agent leaving the interaction, or by the
// provider's own setting.
struct Declining {
  const char* name;
  BrowserAgent::Consent consent;
  bool providerDenies;
};

void PrintTo(const Declining& declining, std::ostream* out) { *out << declining.name; }

class OidcDeclinedLoginTest : public OidcProviderTest, public ::testing::WithParamInterface<Declining> {};

TEST_P(OidcDeclinedLoginTest, DeepLinksBackWithAccessDeniedAndNoCode) {
  OidcProviderOptions options;
  options.denyConsent = GetParam().providerDenies;
  OidcProvider provider(options);

  std::string deepLink = LogIn(provider, GetParam().consent);

  EXPECT_THAT(deepLink, StartsWith(std::string(OidcProvider::RedirectUri) + "?"));
  EXPECT_EQ(QueryParameter(deepLink, "error"), "access_denied");
  // The state has to come back on a refusal too, so that a client can match the answer to its
  // login.
  EXPECT_EQ(QueryParameter(deepLink, "state"), State);
  EXPECT_EQ(QueryParameter(deepLink, "code"), "");
}

// One side declines in each case while the other is willing, so each way is tested by itself.
INSTANTIATE_TEST_SUITE_P(Cases, OidcDeclinedLoginTest,
                         ::testing::Values(Declining{"AgentAborts", BrowserAgent::Consent::Abort, false},
                                           Declining{"ProviderDenies", BrowserAgent::Consent::Grant, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OidcProviderTest, TokenDelayHoldsTheAnswerPastTheClientsTimeout) {
  OidcProviderOptions options;
  // The delay of 10 s is far above the client's 0.3 s, so a slow machine does not change the
  // outcome. It applies to /token alone, so the login before it is not held up.
  options.tokenDelayMs = 10000;
  OidcProvider provider(options);
  std::string code = QueryParameter(LogIn(provider), "code");

  HttpResponse response = Exchange(RedemptionRequest(provider, code).SetTimeout(0.3f));

  EXPECT_EQ(response.error, HttpResponse::TimedOut);
}

TEST_F(OidcProviderTest, StopsListeningWhenDestroyed) {
  std::string url;
  {
    // The inner scope destroys the provider before the second request; the URL is copied out first
    // because it is needed afterwards.
    OidcProvider provider;
    url = provider.Url("/.well-known/openid-configuration");
    // Shows that the address answers while the provider lives, so the later failure can be put
    // down to its end.
    ASSERT_EQ(Exchange(Engine::HttpRequest::Get(url)).status, 200);
  }

  HttpResponse after = Exchange(Engine::HttpRequest::Get(url));

  // Status 0 together with an error text means that no HTTP answer came at all.
  EXPECT_EQ(after.status, 0);
  EXPECT_FALSE(after.error.empty());
}

TEST_F(OidcProviderTest, MissingPackagesFailNamingTheInstallStep) {
  ::Test::TempDir emptyPackage;
  OidcProviderOptions options;
  // The folder has no node_modules, so the constructor throws at its package check, before a
  // process is spawned.
  options.packageDir = emptyPackage.Path();

  try {
    OidcProvider provider(options);
    // This records a failure without throwing, so reaching it is not mistaken for the expected
    // exception.
    ADD_FAILURE() << "started without node_modules";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), HasSubstr("npm ci --prefix tests/oidc"));
  }
}

TEST_F(OidcProviderTest, AProviderThatDiesFailsShowingItsStderr) {
  ::Test::TempDir brokenPackage;
  // This placeholder satisfies the constructor's check for the package folder, so the start gets
  // as far as running the script.
  brokenPackage.Write("node_modules/oidc-provider/package.json", "{}");
  // The script exits without a LISTENING line. Its stdout closes, the wait sees end of file, and
  // the error quotes the line written to stderr.
  brokenPackage.Write("provider.mjs", "console.error('no signing key today');\nprocess.exit(3);\n");
  OidcProviderOptions options;
  options.packageDir = brokenPackage.Path();

  try {
    OidcProvider provider(options);
    ADD_FAILURE() << "started a provider that exits";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), HasSubstr("exited before it was listening"));
    EXPECT_THAT(error.what(), HasSubstr("no signing key today"));
  }
}

}  // namespace
