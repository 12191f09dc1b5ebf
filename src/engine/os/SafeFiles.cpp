/*
 * Turns arbitrary names into usable file names and replaces whole files in one step. SafeFileName
 * swaps characters one for one, then prefixes what is still empty or reserved. WriteFileAtomically
 * fills and syncs a neighbouring file through WriteAll, renames it over the target, and reports a
 * problem as text.
 */
#include "engine/os/SafeFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/os/UniqueFd.h"

namespace Engine::Os {
namespace {

bool ForbiddenInFileName(unsigned char c) {
  return c < 0x20 || c == 0x7f || std::string_view("/\\\"*:<>?|").find(static_cast<char>(c)) != std::string_view::npos;
}

// Windows' device names, which it refuses with any extension ("CON.png").
bool ReservedOnWindows(std::string_view name) {
  // Cutting at the first dot makes "con.tar.gz" the stem "con", uppercased below to match the
  // list; "COM1" is reserved, but "COM0" and "COM10" are not.
  std::string stem(name.substr(0, name.find('.')));
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::toupper(c); });
  static constexpr std::array<std::string_view, 4> Devices{"CON", "PRN", "AUX", "NUL"};
  if (std::find(Devices.begin(), Devices.end(), stem) != Devices.end()) return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // write may take only part of the text, so the loop drops what went out and sends the rest.
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::string SafeFileName(std::string_view name) {
  std::string safe(name);
  for (char& c : safe)
    if (ForbiddenInFileName(static_cast<unsigned char>(c))) c = '_';
  // Trailing dots and spaces also turn "." and ".." into plain names.
  for (auto c = safe.rbegin(); c != safe.rend() && (*c == '.' || *c == ' '); ++c) *c = '_';
  if (safe.empty() || ReservedOnWindows(safe)) safe.insert(safe.begin(), '_');
  return safe;
}

std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::path temporary = file;
  // The neighbour is in the same folder because rename cannot move a file across file systems.
  temporary += ".writing";
  std::string failure;
  {
    UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.IsOpen()) return "cannot create " + temporary.string() + ": " + std::strerror(errno);
    if (!WriteAll(fd.Get(), text) || ::fsync(fd.Get()) != 0)
      failure = "cannot write " + temporary.string() + ": " + std::strerror(errno);
  }
  std::error_code error;
  if (failure.empty()) {
    std::filesystem::rename(temporary, file, error);
    if (!error) return {};
    failure = "cannot replace " + file.string() + ": " + error.message();
  }
  // Reached only with failure set. Its text is already built, so error can be reused and the
  // outcome of this removal ignored.
  std::filesystem::remove(temporary, error);
  return failure;
}

}  // namespace Engine::Os
