/*
 * Gives a fuzz target a disk folder named after it and its process id, emptied on construction and
 * deleted on destruction.
 */
#include "ScratchFolder.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

namespace Fuzz {

ScratchFolder::ScratchFolder(std::string_view name)
    : path(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()))) {
  // An aborted run skips the destructor and process ids come round again, so leftovers are cleared
  // first.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps a failed removal from throwing out of a destructor, which would
  // terminate the process.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

void ScratchFolder::Write(const std::filesystem::path& relative, std::string_view bytes) const {
  std::filesystem::path file = path / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Fuzz
