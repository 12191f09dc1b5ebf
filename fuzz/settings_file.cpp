// The deployment settings file as --settings names it: read, then its platform values taken.
// Bad content is a std::runtime_error naming the file or the member; nothing else escapes.
#include <stdexcept>

#include "FuzzCheck.h"
#include "ScratchFolder.h"
#include "engine/app/DeploymentSettings.h"
#include "engine/core/Log.h"
#include "platform_client/VexaSettings.h"

namespace {

const char* NoEnvironment(const char*) { return nullptr; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The warning about a readable file would be said for every input.
  Engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Fuzz::ScratchFolder folder("zolta-fuzz-settings");
  folder.Write("settings.json", Fuzz::Text(data, size));
  nlohmann::json document;
  try {
    document = Engine::DeploymentSettings::Load(folder.Path() / "settings.json", folder.Path());
  } catch (const std::runtime_error&) {
    return 0;
  }
  Fuzz::Expect(document.is_object(), "the settings are a JSON object");
  try {
    Vexa::VexaSettings settings = Vexa::VexaSettings::FromDocument(document, NoEnvironment);
    Fuzz::Expect(!settings.browserCommand.empty(), "the browser command names a program");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
