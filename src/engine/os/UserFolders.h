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

// Creates the missing parts of folder with mode 0700; what exists keeps its mode. Empty when
// that worked; otherwise why not.
std::string CreatePrivateFolders(const std::filesystem::path& folder);

// Empty unless folder is a folder that another user owns or that group or others can open;
// then why, naming the fix. Such a folder is the user's choice: the game never changes its mode.
std::string SharedFolderProblem(const std::filesystem::path& folder);

// Creates folder (missing parts private) and writes a file in it, then removes it. Empty when
// that worked; otherwise why not. Asking the folder itself holds for root and read-only mounts,
// where permission bits tell nothing.
std::string CheckWritableFolder(const std::filesystem::path& folder);

}  // namespace Engine::Os
