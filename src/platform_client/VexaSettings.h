#pragma once
// Deployment values of the Vexa platform client (URLs, client id, secrets, redirect scheme).
// None is built in: the program reads them from the settings document at start; tests set them.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Vexa {

// Reads one environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;
const char* SystemEnvironment(const char* name);

struct VexaSettings {
  static constexpr const char* ApiSecretVariable = "ZOLTA_VEXA_API_SECRET";
  static constexpr const char* ApiKeyVariable = "ZOLTA_VEXA_API_KEY";

  std::string identityBaseUrl, walletBaseUrl, clientId, apiSecret, apiUsername, apiKey, caFile;
  std::string mobileRedirectScheme = "vexawallet";
  bool loginOnStart = true;
  std::vector<std::string> browserCommand = {"xdg-open"};
  // The "login is off" line is said once per loaded settings, not once per scene.
  bool loginOffNoticeGiven = false;

  // identityBaseUrl and clientId set.
  bool LoginConfigured() const;
  // walletBaseUrl set.
  bool WalletConfigured() const;

  // The "vexa" member of the deployment settings document (defaults when it is absent); the two
  // environment variables replace apiSecret and apiKey when set and non-empty. Members of the
  // wrong type, and base URLs that are not https:// (http:// is let through only to a loopback
  // address), throw std::runtime_error naming the member.
  static VexaSettings FromDocument(const nlohmann::json& document, const EnvironmentReader& getenv = SystemEnvironment);
  // What the platform components read when they are created.
  static VexaSettings& Active();
};

}  // namespace Vexa
