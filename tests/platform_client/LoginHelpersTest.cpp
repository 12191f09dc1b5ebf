/*
 * Checks the pure helpers of the login with fixed inputs and no server, scene or frames. Their
 * results feed one another in a real login: a random verifier becomes a challenge, the challenge
 * goes into the authorization URL, the redirect that comes back is split into a map, its values
 * are judged, and the payload of the identity token is decoded. Most cases sit in tables whose
 * rows carry the exact expected result, so a change in wording or encoding shows up as a failing
 * row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/crypto/Base64.h"
#include "platform_client/JwtDecoder.h"
#include "platform_client/LoginUrls.h"
#include "platform_client/Pkce.h"
#include "platform_client/RedirectCheck.h"

namespace {

using Vexa::JwtDecoder;
using Vexa::RedirectCheck;

// The S256 method hashes the verifier's characters with SHA-256 and writes the 32 hash bytes as
// unpadded base64url, so the challenge has 43 characters. A provider repeats this calculation, so
// one differing character would make it refuse the token request.
TEST(PkceTest, ChallengeOfTheRfc7636AppendixBVerifier) {
  EXPECT_EQ(Vexa::Pkce::CodeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(PkceTest, RandomUrlSafeHasTheLengthAndAlphabetOfUnpaddedBase64Url) {
  // Base64 carries 6 bits in each character: 32 bytes are 256 bits, which need 43 characters, and
  // 16 bytes are 128 bits, which need 22. Padding would make them 44 and 24.
  for (auto [bytes, characters] : {std::pair{32u, 43u}, std::pair{16u, 22u}}) {
    std::string first = Vexa::Pkce::RandomUrlSafe(bytes);
    EXPECT_EQ(first.size(), characters);
    EXPECT_EQ(first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos)
        << first;
    // A generator that returned a constant would pass the length and alphabet checks, so a second
    // draw must differ from the first.
    EXPECT_NE(first, Vexa::Pkce::RandomUrlSafe(bytes));
  }
}

// The redirect URI and client id hold characters that must be escaped: ':' becomes %3A, '/'
// becomes %2F and a space becomes %20, not '+'. The '-' and '_' in the state and challenge pass
// unchanged.
TEST(LoginUrlsTest, AuthUrlIsExactlyTheDocumentedConcatenation) {
  std::string url = Vexa::BuildAuthUrl({"https://id.example.com/auth", "vexawallet://oauth-callback", "zolta client/1",
                                        "st-ate_1", "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"});
  EXPECT_EQ(url,
            "https://id.example.com/auth?response_type=code&scope=openid%20profile%20in-app-purchases%20rewards"
            "&redirect_uri=vexawallet%3A%2F%2Foauth-callback&client_id=zolta%20client%2F1&state=st-ate_1"
            "&code_challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM&code_challenge_method=S256");
}

TEST(LoginUrlsTest, ParseQueryTable) {
  using Map = std::map<std::string, std::string>;
  struct Case {
    const char* url;
    Map expected;
  };
  // The query starts at the first '?', and a later '?' is plain text. A piece counts only with
  // exactly one '=', so "flag" and "code=a=b" are dropped, while "code=" gives an empty value. The
  // last duplicate wins, '+' is not turned into a space, and a '#' after the '?' stays in the
  // value.
  const Case cases[] = {
      {"vexawallet://oauth-callback", {}},
      {"vexawallet://oauth-callback#code=abc&state=x", {}},
      {"vexawallet://oauth-callback?code=abc&state=xyz", {{"code", "abc"}, {"state", "xyz"}}},
      {"x://cb?code=a%2Fb%20c&state=1+2", {{"code", "a/b c"}, {"state", "1+2"}}},
      {"x://cb?&&code=abc&", {{"code", "abc"}}},
      {"x://cb?flag&code=abc", {{"code", "abc"}}},
      {"x://cb?code=a=b&state=s", {{"state", "s"}}},
      {"x://cb?code=first&code=second", {{"code", "second"}}},
      {"x://cb?code=&state=", {{"code", ""}, {"state", ""}}},
      {"x://cb?code=abc#frag", {{"code", "abc#frag"}}},
      {"x://cb?code=abc&state=s&iss=https%3A%2F%2Fid.example.com", {{"code", "abc"}, {"state", "s"}, {"iss", "https://id.example.com"}}},
      {"x://cb?a=1?b", {{"a", "1?b"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Vexa::ParseQuery(c.url), c.expected) << c.url;
}

TEST(RedirectCheckTest, ValidateRedirectTable) {
  using Text = std::optional<std::string>;
  struct Case {
    Text error, code, state, expected;
    bool valid;
    const char* failure;
  };
  const std::string mismatch = "State mismatch — possible CSRF, aborting login.";
  // A non-empty error wins even when code and state are good, and an empty one counts as no error.
  // An absent state on either side is a mismatch, and the comparison minds case.
  const Case cases[] = {
      {"access_denied", "c", "s", "s", false, "Vexa login denied: access_denied"},
      {"", "c", "s", "s", true, ""},
      {std::nullopt, std::nullopt, "s", "s", false, "No authorization code in redirect."},
      {std::nullopt, "", "s", "s", false, "No authorization code in redirect."},
      {std::nullopt, "c", "s", std::nullopt, false, mismatch.c_str()},
      {std::nullopt, "c", std::nullopt, "s", false, mismatch.c_str()},
      {std::nullopt, "c", "abcdeX", "abcdef", false, mismatch.c_str()},
      {std::nullopt, "c", "ABCDEF", "abcdef", false, mismatch.c_str()},
      {std::nullopt, "c", "abcdef", "abcdef", true, ""},
  };
  for (const Case& c : cases) {
    RedirectCheck check = RedirectCheck::ValidateRedirect(c.error, c.code, c.state, c.expected);
    EXPECT_EQ(check.valid, c.valid) << c.failure;
    EXPECT_EQ(check.failure, c.failure);
    // The code is handed on only by a valid check. A row marked valid must therefore hold a code,
    // because it is dereferenced here.
    EXPECT_EQ(check.code, c.valid ? *c.code : "");
  }
}

TEST(JwtDecoderTest, DecodeIdTokenPayloadTable) {
  auto part = [](std::string_view text) { return Engine::Crypto::Base64UrlEncode(text); };
  const std::string failed = std::string(JwtDecoder::DecodeFailure) + std::string(JwtDecoder::InvalidBase64);
  struct Case {
    std::string token;
    std::string expected;
  };
  // In the "-_8" row the characters stand for 62, 63 and 60, that is 111110 111111 111100; the
  // first 16 bits are FB FF and the last two are dropped. "abcde" has 5 characters, a length that
  // no base64 text can have.
  const Case cases[] = {
      {"", "Token is null or empty"},
      {"no-dots-at-all", "Invalid token structure"},
      {"h." + part(R"({"name":"Ada"})") + ".sig", R"({"name":"Ada"})"},
      {"h." + part(R"({"n":"ab"})"), R"({"n":"ab"})"},              // two parts suffice
      {"h.-_8.s", "\xFB\xFF"},                                     // '-' and '_' stand for '+' and '/'
      {"h." + part("ab") + ".s", "ab"},                            // length 4k+3: one '=' added
      {"h." + part("a") + ".s", "a"},                              // length 4k+2: two '=' added
      {"h.abcde.s", failed},                                       // length 4k+1
      {"h.ab!c.s", failed},
  };
  for (const Case& c : cases) EXPECT_EQ(JwtDecoder::DecodeIdTokenPayload(c.token), c.expected) << c.token;
}

}  // namespace
