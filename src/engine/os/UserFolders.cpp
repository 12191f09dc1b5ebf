/*
 * Works out the user's folders from the environment, and creates or checks them. DataDir and
 * ConfigDir take a base from XdgDir, which falls back on HomeDir, and pass the game's folder in it
 * to CreatePrivateFolders; a failure there is only logged, and the path is returned all the same.
 * The functions that return a string use an empty one for "no problem".
 */
#include "engine/os/UserFolders.h"

#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine::Os {

namespace {

constexpr const char* AppFolder = "zolta";

std::filesystem::path Ensured(const std::filesystem::path& folder) {
  if (std::string error = CreatePrivateFolders(folder); !error.empty()) Log::Warning(error);
  return folder;
}

}  // namespace

std::string CreatePrivateFolders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    // Parts that exist answer EEXIST and the walk goes on: for /home/u/.config/zolta it tries /,
    // /home, /home/u and so on down.
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
      return fmt::format("cannot create the folder {}: {}", made.string(), std::strerror(errno));
  }
  return {};
}

std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

std::filesystem::path XdgDir(const char* name, const std::filesystem::path& fallback) {
  const char* value = std::getenv(name);
  // An empty value is not an absolute path either, so it falls back just as an unset one does.
  if (value && std::filesystem::path(value).is_absolute()) return value;
  return HomeDir() / fallback;
}

std::filesystem::path DataDir() { return Ensured(XdgDir("XDG_DATA_HOME", ".local/share") / AppFolder); }

std::filesystem::path ConfigDir() { return Ensured(XdgDir("XDG_CONFIG_HOME", ".config") / AppFolder); }

std::string SharedFolderProblem(const std::filesystem::path& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
  if (info.st_uid != geteuid())
    return fmt::format("the folder {} belongs to another user (uid {}); use a folder of your own", folder.string(), info.st_uid);
  // 077 picks out the bits for group and others: mode 0750 leaves 050 and is reported, 0700 leaves
  // 0 and passes.
  if ((info.st_mode & 077) != 0)
    return fmt::format("the folder {} is open to other users (mode {:o}); use a folder of your own, or run chmod 700 on it",
                       folder.string(), info.st_mode & 07777);
  return {};
}

std::string CheckWritableFolder(const std::filesystem::path& folder) {
  if (std::string error = CreatePrivateFolders(folder); !error.empty()) return error;
  std::string probe = (folder / ".write-test-XXXXXX").string();
  // mkstemp fills in the X's in probe's own buffer, so probe then holds the real name that unlink
  // needs.
  const int written = mkstemp(probe.data());
  if (written < 0) return fmt::format("cannot write a file in it: {}", std::strerror(errno));
  close(written);
  unlink(probe.c_str());
  return {};
}

}  // namespace Engine::Os
