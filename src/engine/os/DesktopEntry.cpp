/*
 * Registers a URL scheme with the Linux desktop by writing a .desktop file into the user's
 * applications folder and then asking xdg-mime to make it the default handler. InstallDesktopEntry
 * drives the rest: it checks its inputs, creates the folder, builds the text, writes the file and
 * registers it last, since xdg-mime is given that file's name. A failure up to the write returns
 * false, while one in registering is only logged.
 */
#include "engine/os/DesktopEntry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/os/ChildProcess.h"
#include "engine/os/SafeFiles.h"
#include "engine/os/UserFolders.h"

namespace Engine::Os {

namespace {

bool Fails(std::string_view why) {
  Log::Warning(fmt::format("Desktop entry: {}", why));
  return false;
}

void RegisterAsDefault(std::string_view scheme) {
  ChildProcess xdgMime;
  if (!xdgMime.Start({"xdg-mime", "default", DesktopEntryFileName(scheme), fmt::format("x-scheme-handler/{}", scheme)})) {
    // ENOENT means there is no such program to run, an ordinary setup that gets an info line;
    // other start failures get a warning.
    if (xdgMime.ErrorNumber() == ENOENT) Log::Info("Desktop entry: xdg-mime is not installed; the entry alone registers the scheme");
    else Log::Warning(fmt::format("Desktop entry: {}", xdgMime.Error()));
    return;
  }
  if (int status = xdgMime.Wait(); status != 0) Log::Warning(fmt::format("Desktop entry: xdg-mime failed with status {}", status));
}

}  // namespace

bool IsUriScheme(std::string_view scheme) {
  auto isSchemeChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; };
  // The empty test comes first because scheme[0] needs a character. "web+x" passes, "1ab" fails on
  // its first character and "a:b" on the colon.
  return !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme[0])) && std::all_of(scheme.begin(), scheme.end(), isSchemeChar);
}

std::string QuoteExecArgument(std::string_view argument) {
  // One pass, with the extra characters put before each special one: /a$b becomes "/a\\$b" in the
  // file, reading the string value halves that to \$, and the Exec quoting then takes it as a
  // plain $.
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$') quoted += "\\\\";  // the quoting backslash, doubled as a string value
    if (c == '\\') quoted += "\\\\\\";                         // \\ when quoted, each doubled again
    if (c == '%') quoted += '%';                                // %% is a literal % among the field codes
    quoted += c;
  }
  return quoted + "\"";
}

std::string DesktopEntryFileName(std::string_view scheme) { return fmt::format("zolta-{}.desktop", scheme); }

std::string DesktopEntryText(std::string_view scheme, const std::filesystem::path& executable) {
  return fmt::format(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Zolta\n"
      "Comment=Opens {0}: links in Zolta\n"
      "Exec={1} --deep-link %u\n"
      "Terminal=false\n"
      "NoDisplay=true\n"
      "MimeType=x-scheme-handler/{0};\n",
      scheme, QuoteExecArgument(executable.string()));
}

std::filesystem::path ApplicationsDir() { return XdgDir("XDG_DATA_HOME", ".local/share") / "applications"; }

bool InstallDesktopEntry(std::string_view scheme, const std::filesystem::path& executablePath) {
  // The scheme goes into a file name and into the entry's lines, so this check comes before both:
  // it keeps out slashes, line breaks and semicolons.
  if (!IsUriScheme(scheme)) return Fails(fmt::format("\"{}\" is not a URL scheme", scheme));
  const std::string path = executablePath.string();
  if (!executablePath.is_absolute() || path.find_first_of("\r\n") != std::string::npos)
    return Fails(fmt::format("the program path must be absolute and on one line, not \"{}\"", path));
  const std::filesystem::path folder = ApplicationsDir();
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  const std::filesystem::path file = folder / DesktopEntryFileName(scheme);
  if (failed) return Fails(fmt::format("cannot create {}: {}", folder.string(), failed.message()));
  if (std::string failure = WriteFileAtomically(file, DesktopEntryText(scheme, executablePath)); !failure.empty())
    return Fails(failure);
  RegisterAsDefault(scheme);
  return true;
}

}  // namespace Engine::Os
