#pragma once
// A folder of the target's own below the temporary folder, removed when the process ends, for
// readers that take a file rather than text.
#include <filesystem>
#include <string_view>

namespace Fuzz {

class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  // Replaces the file's bytes (folders on the way are created).
  void Write(const std::filesystem::path& relative, std::string_view bytes) const;

 private:
  std::filesystem::path path;
};

}  // namespace Fuzz
