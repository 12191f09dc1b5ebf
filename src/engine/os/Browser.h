#pragma once
// Opening a web page in the user's browser.
//
// Linux: the command (default xdg-open, or the browserCommand setting) is spawned directly,
// with the URL as one more argument. Phones (not built here): SDL_OpenURL hands the URL to the
// system browser; the command is ignored there.
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Os {

inline const std::vector<std::string> DefaultBrowserCommand = {"xdg-open"};

// Spawns command (a program and its arguments, no shell) with url appended as ONE argument.
// Only http and https URLs are opened, so a URL can never pass for an option or a local file.
// False, with a warning, when the URL is refused or the program cannot be started; whether the
// browser then shows the page is beyond what the game can see.
bool OpenBrowser(std::string_view url, const std::vector<std::string>& command = DefaultBrowserCommand);

}  // namespace Engine::Os
