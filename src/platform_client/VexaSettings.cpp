/*
 * Builds the platform settings from a JSON document and the environment, and holds the active set.
 * FromDocument starts from the defaults, overwrites the members present, checks the URLs and lets
 * the environment replace the two secrets. Wrong types and refused URLs throw, so a caller gets a
 * complete object or none. It does not touch Active(), which has to be assigned separately.
 */
#include "platform_client/VexaSettings.h"

#include <stdexcept>

#include "engine/net/UrlOrigin.h"

namespace Vexa {

namespace {

// Being noreturn, it lets the readers go on after a check as if the type were proven. A numeric
// clientId gives "settings: vexa.clientId must be a text".
[[noreturn]] void WrongType(const char* member, const char* expected) {
  throw std::runtime_error(std::string("settings: vexa.") + member + " must be " + expected);
}

void ReadText(const nlohmann::json& vexa, const char* member, std::string& out) {
  auto found = vexa.find(member);
  // An absent member keeps its default, but a JSON null is present and not a string, so it throws.
  if (found == vexa.end()) return;
  if (!found->is_string()) WrongType(member, "a text");
  out = found->get<std::string>();
}

void ReadFlag(const nlohmann::json& vexa, const char* member, bool& out) {
  auto found = vexa.find(member);
  if (found == vexa.end()) return;
  if (!found->is_boolean()) WrongType(member, "true or false");
  out = found->get<bool>();
}

void ReadCommand(const nlohmann::json& vexa, const char* member, std::vector<std::string>& out) {
  auto found = vexa.find(member);
  if (found == vexa.end()) return;
  // An empty list would leave the browser with no program to start.
  if (!found->is_array() || found->empty()) WrongType(member, "a list of texts, the program first");
  // Collected in a local list first, so out is replaced only once every part has proved to be a
  // string.
  std::vector<std::string> command;
  for (const nlohmann::json& part : *found) {
    if (!part.is_string()) WrongType(member, "a list of texts, the program first");
    command.push_back(part.get<std::string>());
  }
  out = std::move(command);
}

// The token and the keys travel to these URLs: only over TLS, except to this machine itself.
void RequireSecureUrl(const char* member, const std::string& url) {
  // Empty means the service is not configured, which is allowed; LoginConfigured and
  // WalletConfigured report it.
  if (url.empty()) return;
  std::optional<Engine::UrlOrigin> origin = Engine::ReadUrlOrigin(url);
  if (origin && origin->scheme == "https") return;
  if (origin && origin->scheme == "http" && Engine::IsLoopbackHost(origin->host)) return;
  WrongType(member, "an https:// URL (http:// only to this machine: 127.0.0.0/8, [::1] or localhost)");
}

void OverrideFromEnvironment(const EnvironmentReader& getenv, const char* variable, std::string& out) {
  const char* value = getenv(variable);
  // A variable that is set but empty counts as unset and does not wipe the document's value.
  if (value && *value) out = value;
}

}  // namespace

const char* SystemEnvironment(const char* name) { return std::getenv(name); }

bool VexaSettings::LoginConfigured() const { return !identityBaseUrl.empty() && !clientId.empty(); }

bool VexaSettings::WalletConfigured() const { return !walletBaseUrl.empty(); }

VexaSettings VexaSettings::FromDocument(const nlohmann::json& document, const EnvironmentReader& getenv) {
  VexaSettings settings;
  // A document that is not an object is treated like one without a "vexa" member: the defaults
  // stay and the environment still applies.
  auto vexa = document.is_object() ? document.find("vexa") : document.end();
  if (document.is_object() && vexa != document.end()) {
    if (!vexa->is_object()) throw std::runtime_error("settings: vexa must be an object");
    ReadText(*vexa, "identityBaseUrl", settings.identityBaseUrl);
    ReadText(*vexa, "walletBaseUrl", settings.walletBaseUrl);
    ReadText(*vexa, "clientId", settings.clientId);
    ReadText(*vexa, "apiSecret", settings.apiSecret);
    ReadText(*vexa, "apiUsername", settings.apiUsername);
    ReadText(*vexa, "apiKey", settings.apiKey);
    ReadText(*vexa, "caFile", settings.caFile);
    ReadText(*vexa, "mobileRedirectScheme", settings.mobileRedirectScheme);
    ReadFlag(*vexa, "loginOnStart", settings.loginOnStart);
    ReadCommand(*vexa, "browserCommand", settings.browserCommand);
    // Checked after reading and before the overrides, which is enough because the environment
    // changes only the secret and the key, not the URLs.
    RequireSecureUrl("identityBaseUrl", settings.identityBaseUrl);
    RequireSecureUrl("walletBaseUrl", settings.walletBaseUrl);
  }
  OverrideFromEnvironment(getenv, ApiSecretVariable, settings.apiSecret);
  OverrideFromEnvironment(getenv, ApiKeyVariable, settings.apiKey);
  return settings;
}

VexaSettings& VexaSettings::Active() {
  // Created with defaults on first use and shared by reference from then on. VexaAuth copies most
  // values when it wakes, so a new set must be assigned before that to reach it.
  static VexaSettings active;
  return active;
}

}  // namespace Vexa
