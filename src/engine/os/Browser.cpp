/*
 * Checks the scheme of a URL, appends the URL to the browser command and starts that as a child
 * process.
 */
#include "engine/os/Browser.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/os/ChildProcess.h"

namespace Engine::Os {

namespace {

// Only the given text is lowered, so prefix must already be lower case. The size test comes first
// because std::equal would read past the end of a shorter text.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char expected, char given) { return std::tolower(static_cast<unsigned char>(given)) == expected; });
}

bool IsWebUrl(std::string_view url) { return StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://"); }

}  // namespace

bool OpenBrowser(std::string_view url, const std::vector<std::string>& command) {
  // The URL itself stays out of the log: login URLs carry the state and the challenge.
  if (!IsWebUrl(url)) {
    Log::Warning("Browser: only http and https addresses are opened");
    return false;
  }
  std::vector<std::string> arguments = command;
  arguments.emplace_back(url);
  ChildProcess browser;
  if (!browser.Start(arguments)) {
    Log::Warning("Browser: could not start " + browser.Error() + " (check the browserCommand setting)");
    return false;
  }
  // Reaping the child moves to a background thread, so the game does not wait for it.
  browser.Detach();
  return true;
}

}  // namespace Engine::Os
