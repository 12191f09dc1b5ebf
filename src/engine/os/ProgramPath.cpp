/*
 * Resolves the kernel's /proc/self/exe link with the non-throwing canonical, so an error becomes
 * an empty path.
 */
#include "engine/os/ProgramPath.h"

#include <system_error>

namespace Engine::Os {

std::filesystem::path ProgramPath() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::filesystem::path() : program;
}

}  // namespace Engine::Os
