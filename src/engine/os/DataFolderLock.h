#pragma once
// One game per data folder: a game holds an exclusive flock on <data folder>/game.lock from
// before it opens the preference store until its process ends. The kernel drops the lock when
// the process dies, so a game that crashed never keeps the folder locked. The file stays
// behind: removing it would let two games lock two different files of the same name.
// Phones (not built here): the same lock, in the app's private folder.
#include <filesystem>
#include <string>

#include "engine/os/UniqueFd.h"

namespace Engine::Os {

class DataFolderLock {
 public:
  static constexpr const char* FileName = "game.lock";

  DataFolderLock() = default;
  // Takes the lock without waiting; the folder must exist.
  explicit DataFolderLock(std::filesystem::path folder);

  bool IsHeld() const { return state == State::Held; }
  // Another process holds the folder's lock.
  bool IsBusy() const { return state == State::Busy; }
  const std::filesystem::path& Folder() const { return folder; }
  // Why the lock is not held; empty while it is.
  const std::string& Error() const { return error; }

 private:
  enum class State { Held, Busy, Failed };

  std::filesystem::path folder;
  UniqueFd file;
  State state = State::Failed;
  std::string error = "the data folder is not locked";
};

}  // namespace Engine::Os
