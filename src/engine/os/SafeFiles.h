#pragma once
// Files the authoring tools write into the data folder: names taken from scene objects made
// safe as file names, and whole files that replace earlier ones without a half-written state.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::Os {

// name with "_" for every character a file name may not hold on any system the game runs on
// (the separators, control characters, and what FAT-like phone storage refuses: " * : < > ? |),
// so the result names one file inside its folder, never a path out of it; trailing dots and
// spaces become "_" too (so "." and ".." are plain names), and an empty name or a Windows
// device name ("CON") gets a leading "_".
std::string SafeFileName(std::string_view name);

// Writes text to a file beside file, flushes it to the disk and renames it over file: a crash
// leaves the earlier file or the new one, never a mix. Empty when that worked; otherwise why not.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view text);

}  // namespace Engine::Os
