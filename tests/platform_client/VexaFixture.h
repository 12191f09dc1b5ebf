#pragma once
// A headless engine with HTTP and deep links in its frame, and one loopback server that stands
// in for both the identity provider (/token, /me) and the wallet API (/rest/api/v1/...). Each
// path answers what the test set; every request is recorded. The "browser" is a small command
// that writes the URL it was given to a file, so a test can read the login's state back.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/Http.h"
#include "engine/os/DeepLinkServer.h"
#include "platform_client/VexaAuth.h"
#include "platform_client/VexaSettings.h"
#include "platform_client/VexaWallet.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace Test {

struct StandInAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  bool held = false;  // waits for the fixture's gate
};

struct SeenRequest {
  std::string method;
  std::string path;
  std::string body;
  std::multimap<std::string, std::string> headers;
};

class VexaFixture : public EngineFixture {
 private:
  // Declared first so they outlive the server: a request still in flight at a test's end
  // is answered from them while the server stops.
  mutable std::mutex mutex;
  std::map<std::string, StandInAnswer> answers;
  std::vector<SeenRequest> seen;

 protected:
  static constexpr const char* ClientId = "zolta-client";
  static constexpr const char* ClientSecret = "client-s3cret-7f2a";
  static constexpr const char* ApiUsername = "zolta-game";
  static constexpr const char* ApiKey = "api-k3y-91bd";
  static constexpr const char* Code = "auth-c0de-55e1";

  VexaFixture();
  ~VexaFixture() override;

  // Settings that point at the stand-in server, login on start off, the recording browser.
  Vexa::VexaSettings ServerSettings() const;
  // ServerSettings() made active (unless login settings are already), then a scene with one
  // "Vexa" object: VexaAuth and VexaWallet (both with the given time-out) and VexaManager, plus
  // extra objects (comma separated).
  void LoadPlatformScene(const std::string& extraObjects = "", float networkTimeoutSeconds = 5);

  void SetAnswer(const std::string& path, StandInAnswer answer);
  std::vector<SeenRequest> Seen(const std::string& path) const;
  void ForgetSeen();
  void OpenGate() { gate.Open(); }

  // The URL the last Login() opened (waits for the browser command to write it).
  std::string BrowserUrl();
  // The state of that URL.
  std::string BrowserState();
  // A redirect back into the game for the last login, with a real provider's extra iss.
  std::string Redirect(const std::string& code, const std::string& state) const;
  // An unsigned JWT whose payload is the given text.
  static std::string IdTokenWithPayload(const std::string& payload);
  static std::string IdTokenFor(const std::string& name);

  // A full login against the stand-in: the token endpoint answers the given token and the
  // credential check 200; returns once the login and the check have ended.
  void LogIn(const std::string& idToken = IdTokenFor("Ada"));
  // Starts a login and delivers the stand-in's redirect; returns once the login has ended.
  void LoginAndRedirect();
  // Steps frames until done holds (a short sleep between frames, bounded in wall time).
  bool StepUntil(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(5));

  Vexa::VexaAuth& Auth() const { return *Vexa::VexaAuth::Instance; }
  Vexa::VexaWallet& Wallet() const { return *Vexa::VexaWallet::Instance; }

  // The server outlives the Http, so curl's kept-alive connections close before it stops.
  Gate gate;
  LoopbackHttpServer server;
  Engine::Http http;
  Engine::Os::DeepLinkServer deepLinks;
  TempDir scratch;

 private:
  void Serve(const httplib::Request& request, httplib::Response& response);

};

}  // namespace Test
