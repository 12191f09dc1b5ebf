#pragma once
// A real OpenID provider (oidc-provider on Node, tests/oidc/provider.mjs) run as a child process
// on 127.0.0.1 and a free port. It knows one native client, with a fresh random secret per run,
// and one test user whom every login signs in; the interactions grant all that was asked, or
// deny it, without any page (BrowserAgent plays them). Routes are the defaults: /auth, /token,
// /me. The destructor kills and reaps the process.
//
// Starting throws std::runtime_error, naming the fix, when the package's node or node_modules
// is missing (scripts/test.sh installs them) or the provider does not come up in time.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "support/EngineFixture.h"

namespace Test {

// The user every login signs in as; the profile travels in the identity token.
struct OidcUser {
  std::string name = "Ada Racer";
  std::string nickname = "ada";
  std::string bio = "Delivers fast";
};

struct OidcProviderOptions {
  // Every login ends in error=access_denied, as when the player declines.
  bool denyConsent = false;
  // Each /token answer is held back this long (time-outs and cancelling).
  int tokenDelayMs = 0;
  OidcUser user;
  // The Node package with its node_modules; empty: tests/oidc in the source tree.
  std::filesystem::path packageDir;
};

// The Node that runs the provider and the browser stand-in: tests/oidc's own, a pinned npm
// package, since a system's nodejs (Debian 12's is 18) may be older than the provider accepts.
std::filesystem::path TestNode();

class OidcProvider {
 public:
  static constexpr std::string_view Subject = "player-1";
  static constexpr std::string_view RedirectUri = "vexawallet://oauth-callback";
  static constexpr std::string_view Scopes = "openid profile in-app-purchases rewards";
  static constexpr int StartLimitSeconds = 20;

  explicit OidcProvider(OidcProviderOptions options = {});
  ~OidcProvider();
  OidcProvider(const OidcProvider&) = delete;
  OidcProvider& operator=(const OidcProvider&) = delete;

  // "http://127.0.0.1:PORT", which is also the issuer ("iss") of its tokens.
  const std::string& BaseUrl() const { return baseUrl; }
  // BaseUrl() + path.
  std::string Url(std::string_view path) const { return baseUrl + std::string(path); }
  const std::string& ClientId() const { return clientId; }
  const std::string& ClientSecret() const { return clientSecret; }

 private:
  void Spawn();
  int WaitUntilListening();
  std::string StartFailure(const std::string& what) const;
  void Stop();

  OidcProviderOptions options;
  std::string clientId = "zolta-test";
  std::string clientSecret;
  TempDir stderrDir;
  pid_t pid = -1;
  int stdinFd = -1;  // held open: the provider exits when it closes, even if this process dies
  int stdoutFd = -1;
  std::string baseUrl;
};

}  // namespace Test
