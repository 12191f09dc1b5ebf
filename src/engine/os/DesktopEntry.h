#pragma once
// The desktop entry that makes the game the handler of its URL scheme, so the browser's
// redirect after a login comes back as `zolta --deep-link URL`.
// Phones (not built here): the scheme is declared in the app's manifest instead.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::Os {

// A URI scheme as RFC 3986 has it: a letter, then letters, digits, '+', '-' or '.'.
bool IsUriScheme(std::string_view scheme);
// One argument of an Exec line, quoted by the desktop-entry rules (", `, $ and \ escaped,
// then every \ doubled for the string value, and % written %%).
std::string QuoteExecArgument(std::string_view argument);
// zolta-<scheme>.desktop: one name for the user's entry and the package's, so the user's wins.
std::string DesktopEntryFileName(std::string_view scheme);
// The entry's text for scheme and executable (an absolute path).
std::string DesktopEntryText(std::string_view scheme, const std::filesystem::path& executable);
// $XDG_DATA_HOME/applications (else ~/.local/share/applications).
std::filesystem::path ApplicationsDir();

// Writes ApplicationsDir()/zolta-<scheme>.desktop and, when xdg-mime is installed, makes it
// the default handler of x-scheme-handler/<scheme>. False, with a warning, when the scheme or
// the path is unfit (not a scheme; a relative path or one with a line break) or the file
// cannot be written; a missing or failing xdg-mime only costs a log line.
bool InstallDesktopEntry(std::string_view scheme, const std::filesystem::path& executablePath);

}  // namespace Engine::Os
