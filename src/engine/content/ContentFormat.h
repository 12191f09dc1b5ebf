#pragma once
// The one written form of content files, so that a diff shows what changed and nothing else:
// keys in their order, two spaces a level, every object over lines of its own, an array of
// numbers on one line, an array of other short scalars on one line while it fits.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

std::string FormatContent(const nlohmann::ordered_json& document);

// Rewrites every .json file below root that is not in its formatted form; answers those files
// (relative to root, in path order). A file that is not JSON is a ContentError naming it.
std::vector<std::filesystem::path> FormatContentFolder(const std::filesystem::path& root);

}  // namespace Engine
