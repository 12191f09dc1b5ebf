/*
 * Runs client tests against a loopback server. Server callbacks record each request and look up
 * its answer by path, while the test sets answers, steps frames and reads the record back; one
 * mutex guards both containers. A login passes from Login() through the browser command, which
 * leaves its URL in a scratch file, to a redirect posted as a deep link, and then through frames
 * until it ends. Settings live in the shared VexaSettings::Active(), so they are set before a
 * scene loads and cleared when the fixture goes.
 */
#include "platform_client/VexaFixture.h"

#include <thread>

#include "engine/crypto/Base64.h"
#include "platform_client/LoginUrls.h"
#include "support/Program.h"

namespace Test {

VexaFixture::VexaFixture() {
  runtime->AddSystem(&http);
  runtime->AddSystem(&deepLinks);
  // One handler takes both verbs on any path, so a request without a set answer is also recorded
  // before it gets its 404.
  auto serve = [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); };
  server.Routes().Get(R"(/.*)", serve);
  server.Routes().Post(R"(/.*)", serve);
  server.Start();
}

VexaFixture::~VexaFixture() {
  // A handler may still be blocked in gate.Wait(). The gate opens first so that handler can
  // finish; otherwise stopping the server, a member destroyed after this body, would wait on it.
  gate.Open();
  // The runtime holds pointers to these two members, so they are taken out before they are
  // destroyed.
  runtime->RemoveSystem(&deepLinks);
  runtime->RemoveSystem(&http);
  // LoadPlatformScene keeps login settings it finds, so values left here would carry over into the
  // next test of the process.
  Vexa::VexaSettings::Active() = {};
}

void VexaFixture::Serve(const httplib::Request& request, httplib::Response& response) {
  StandInAnswer answer;
  {
    std::lock_guard lock(mutex);
    seen.push_back({request.method, request.path, request.body, {request.headers.begin(), request.headers.end()}});
    auto found = answers.find(request.path);
    if (found == answers.end()) {
      response.status = 404;
      return;
    }
    // The answer is copied so the lock ends before the wait below. Waiting with it held would
    // block SetAnswer and Seen on the test's thread.
    answer = found->second;
  }
  if (answer.held) gate.Wait();
  response.status = answer.status;
  response.set_content(answer.body, answer.contentType);
}

void VexaFixture::SetAnswer(const std::string& path, StandInAnswer answer) {
  std::lock_guard lock(mutex);
  answers[path] = std::move(answer);
}

std::vector<SeenRequest> VexaFixture::Seen(const std::string& path) const {
  std::lock_guard lock(mutex);
  std::vector<SeenRequest> matching;
  for (const SeenRequest& request : seen)
    if (request.path == path) matching.push_back(request);
  return matching;
}

void VexaFixture::ForgetSeen() {
  std::lock_guard lock(mutex);
  seen.clear();
}

Vexa::VexaSettings VexaFixture::ServerSettings() const {
  Vexa::VexaSettings settings;
  settings.identityBaseUrl = server.Url("");
  settings.walletBaseUrl = server.Url("");
  settings.clientId = ClientId;
  settings.apiSecret = ClientSecret;
  settings.apiUsername = ApiUsername;
  settings.apiKey = ApiKey;
  settings.loginOnStart = false;
  // The URL is $0 of the script, never part of the script's text.
  const std::string file = (scratch.Path() / "browser-url").string();
  // The text goes to a .part file that is then renamed, so BrowserUrl can't find the final name
  // while the URL is only half written.
  settings.browserCommand = {"/bin/sh", "-c", "printf '%s' \"$0\" > '" + file + ".part' && mv '" + file + ".part' '" + file + "'"};
  return settings;
}

void VexaFixture::LoadPlatformScene(const std::string& extraObjects, float networkTimeoutSeconds) {
  if (!Vexa::VexaSettings::Active().LoginConfigured()) Vexa::VexaSettings::Active() = ServerSettings();
  const std::string timeout = std::to_string(networkTimeoutSeconds);
  LoadScene(R"({"scene": "Platform", "objects": [
    {"name": "Vexa", "components": [
      {"type": "Vexa.VexaAuth", "networkTimeoutSeconds": )" + timeout + R"(},
      {"type": "Vexa.VexaWallet", "auth": "#Vexa.VexaAuth", "networkTimeoutSeconds": )" + timeout + R"(},
      {"type": "Zolta.VexaManager"}]})" +
            (extraObjects.empty() ? "" : ", " + extraObjects) + "]}");
}

std::string VexaFixture::BrowserUrl() {
  const std::filesystem::path file = scratch.Path() / "browser-url";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::string url = ReadFile(file.string());
  // Removing the file makes the next call wait for the next login's URL instead of reading this
  // one again.
  std::filesystem::remove(file);
  return url;
}

std::string VexaFixture::BrowserState() { return Vexa::ParseQuery(BrowserUrl())["state"]; }

std::string VexaFixture::Redirect(const std::string& code, const std::string& state) const {
  return "vexawallet://oauth-callback?code=" + code + "&state=" + state + "&iss=" + server.Url("");
}

std::string VexaFixture::IdTokenWithPayload(const std::string& payload) {
  return Engine::Crypto::Base64UrlEncode(std::string_view(R"({"alg":"RS256","typ":"JWT"})")) + "." +
         Engine::Crypto::Base64UrlEncode(std::string_view(payload)) + ".c2lnbmF0dXJl";
}

std::string VexaFixture::IdTokenFor(const std::string& name) {
  // The name is pasted into the JSON unescaped, so it must hold no quote or backslash.
  return IdTokenWithPayload(R"({"sub":"user-1","name":")" + name + R"(","nickname":"ada","bio":"drives","aud":"zolta"})");
}

void VexaFixture::LogIn(const std::string& idToken) {
  SetAnswer("/token", {200, R"({"access_token":"at","id_token":")" + idToken + R"(","token_type":"Bearer"})"});
  SetAnswer("/rest/api/v1/clients/account-balance", {200, R"({"debits":1,"credits":7,"available":6})"});
  LoginAndRedirect();
  // The login itself is over here, but the credential check may still be in flight; a login that
  // failed or was dropped ends the wait too.
  StepUntil([this] { return !Auth().IsLoggedIn() || http.InFlight() == 0; });
}

void VexaFixture::LoginAndRedirect() {
  Auth().Login();
  // BrowserState() runs before the post and waits for the browser's file, so the redirect carries
  // the state of this login.
  deepLinks.Post(Redirect(Code, BrowserState()));
  StepUntil([this] { return !Auth().LoginUnderWay(); });
}

bool VexaFixture::StepUntil(const std::function<bool()>& done, std::chrono::seconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    // The condition is tested before the deadline, so one that already holds returns true without
    // a frame. Callers that ignore a false result rely on their next expectation to fail.
    if (std::chrono::steady_clock::now() > deadline) return false;
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace Test
