/*
 * Opens the lock file and asks for an exclusive flock, all in the constructor. The lock lives with
 * the open descriptor, which is therefore kept while the state is Held.
 */
#include "engine/os/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

namespace Engine::Os {

DataFolderLock::DataFolderLock(std::filesystem::path lockedFolder) : folder(std::move(lockedFolder)) {
  const std::filesystem::path path = folder / FileName;
  // Read access is enough for flock, so a lock file the user made read-only still serves.
  file = UniqueFd(open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file.IsOpen()) {
    error = fmt::format("cannot open its lock file {}: {}", path.string(), std::strerror(errno));
    return;
  }
  int locked;
  do locked = flock(file.Get(), LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    state = State::Held;
    error.clear();
  } else if (errno == EWOULDBLOCK) {
    // flock belongs to the open file, not the process, so a second DataFolderLock on this folder
    // in the same process gets here too.
    state = State::Busy;
    error = "another game is already running with it";
  } else {
    error = fmt::format("cannot lock {}: {}", path.string(), std::strerror(errno));
  }
  if (!IsHeld()) file.Reset();
}

}  // namespace Engine::Os
