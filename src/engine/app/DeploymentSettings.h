#pragma once
// The deployment settings: where the platform lives and the credentials the game presents to
// it. They come from --settings FILE, else settings.json in the user's settings folder, else
// nowhere (an empty document: the game then plays offline). The file holds secrets, so one that
// other users can read draws a warning.
#include <filesystem>

#include <nlohmann/json.hpp>

namespace Engine {

class DeploymentSettings {
 public:
  static constexpr const char* FileName = "settings.json";

  // explicitFile empty: configDir/settings.json when it exists. Throws std::runtime_error when
  // the file named on the command line is missing, or a file cannot be read or is not a JSON
  // object; the message names the file and never quotes its content.
  static nlohmann::json Load(const std::filesystem::path& explicitFile, const std::filesystem::path& configDir);
  // The user's settings folder ($XDG_CONFIG_HOME/zolta), not created.
  static std::filesystem::path DefaultFolder();
};

}  // namespace Engine
