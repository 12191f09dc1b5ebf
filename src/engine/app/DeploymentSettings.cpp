/*
 * Reads one JSON object from disk: Load picks the path, Read parses and checks it, and a file that
 * passes is then tested for permission bits that let others read it. A file named explicitly must
 * exist, while an absent one in the settings folder yields an empty object.
 */
#include "engine/app/DeploymentSettings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/os/UserFolders.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

void WarnWhenOthersCanRead(const fs::path& file) {
  std::error_code error;
  const fs::perms mode = fs::status(file, error).permissions();
  if (error) return;
  const fs::perms others = fs::perms::group_read | fs::perms::others_read;
  // Either read bit is enough: mode 0640 has group_read set and warns, while 0600 has neither and
  // stays quiet.
  if ((mode & others) != fs::perms::none)
    Log::Warning("The settings file " + file.string() + " can be read by other users and holds secrets; make it yours alone (chmod 600)");
}

nlohmann::json Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the settings file " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  // Parse errors are reported by position only: the text may hold secrets.
  nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  // With exceptions turned off in the parse call, malformed text, an empty file included, comes
  // back as a discarded value.
  if (document.is_discarded()) throw std::runtime_error("the settings file " + file.string() + " is not valid JSON");
  if (!document.is_object()) throw std::runtime_error("the settings file " + file.string() + " must hold a JSON object");
  WarnWhenOthersCanRead(file);
  return document;
}

}  // namespace

nlohmann::json DeploymentSettings::Load(const fs::path& explicitFile, const fs::path& configDir) {
  if (!explicitFile.empty()) {
    std::error_code error;
    if (!fs::exists(explicitFile, error)) throw std::runtime_error("no settings file " + explicitFile.string());
    return Read(explicitFile);
  }
  const fs::path file = configDir / FileName;
  std::error_code error;
  if (!fs::exists(file, error)) return nlohmann::json::object();
  return Read(file);
}

fs::path DeploymentSettings::DefaultFolder() { return Os::ConfigDir(); }

}  // namespace Engine
