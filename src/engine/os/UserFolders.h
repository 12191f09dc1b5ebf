#pragma once
// The user's folders for the game, after the XDG base directory rules.
//
// Linux: data in $XDG_DATA_HOME/zolta (else ~/.local/share/zolta), settings in
// $XDG_CONFIG_HOME/zolta (else ~/.config/zolta); a relative XDG value is ignored, as the rules
// ask. Phones (not built here): both are SDL_GetPrefPath's folder, private to the app already.
#include <filesystem>
#include <string>

namespace Engine::Os {

// The data folder, created (mode 0700, parents too) when missing.
std::filesystem::path DataDir();
// The settings folder, created (mode 0700, parents too) when missing.
std::filesystem::path ConfigDir();
// The user's home: $HOME, else the password database's entry.
std::filesystem::path HomeDir();
// $name when it is set to an absolute path, else home / fallback.
std::filesystem::path XdgDir(const char* name, const std::filesystem::path& fallback);

// Creates folder (and missing parents) with mode 0700. Empty when folder is then a folder
// owned by this user with no access for group or others; otherwise why not, naming the fix.
std::string MakePrivateFolder(const std::filesystem::path& folder);

// Creates folder (and missing parents) and writes a file in it, then removes it. Empty when
// that worked; otherwise why not. Asking the folder itself holds for root and read-only mounts,
// where permission bits tell nothing.
std::string CheckWritableFolder(const std::filesystem::path& folder);

}  // namespace Engine::Os
