#pragma once
#include <filesystem>

namespace Engine::Os {

// The running program's own file, links resolved; empty when the system cannot say.
std::filesystem::path ProgramPath();

}  // namespace Engine::Os
