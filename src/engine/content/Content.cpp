/*
 * Opens a content folder and serves its scenes to the Runtime. The constructor reads the project
 * settings, then the build list, and then registers itself as the scene loader. Scene paths and
 * names are kept in two parallel vectors whose shared index is the build index. Loading by name
 * goes through that index to a SceneBuilder, while LoadSceneJson builds from text and wakes the
 * new roots itself.
 */
#include "engine/content/Content.h"

#include <system_error>

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Runtime.h"

namespace Engine {

Content::Content(Runtime& runtime, std::filesystem::path root) : runtime(runtime), assets(runtime, std::move(root)) {
  ReadProject();
  ReadBuildList();
  // Registered last: if reading throws, the runtime is not left pointing to an object that was
  // never finished.
  runtime.SetSceneLoader(this);
}

// The runtime may have gone or been replaced by now, so it is touched only while it is still the
// current one.
Content::~Content() {
  if (Runtime::Exists() && &Runtime::Current() == &runtime) runtime.SetSceneLoader(nullptr);
}

void Content::ReadProject() {
  const JsonDocument document = assets.ReadJson("project.json");
  const JsonNode& json = document.Root();
  std::string file = assets.DisplayPath("project.json");
  ReadLayers(json, file);
  ReadContext context{file, &assets, nullptr, nullptr};
  FieldReader reader(json, context, "");
  reader.Visit("fixedTimeStep", project.fixedTimeStep);
  reader.Visit("referenceResolution", project.referenceResolution);
  reader.Visit("gravity", project.gravity);
  // Checked before the value reaches the clock below, where a step of 0 or less would not advance
  // time.
  if (project.fixedTimeStep <= 0) reader.Fail("fixedTimeStep", "must be above 0");
  // ReadLayers has handled "layers" without this reader, so it is named here as known.
  reader.CheckAllConsumed({"layers"});
  assets.SetLayerNames(project.layers);
  runtime.Clock().fixedDeltaTime = project.fixedTimeStep;
}

void Content::ReadLayers(const JsonNode& json, const std::string& file) {
  if (json.is_object() && json.contains("layers")) {
    const JsonNode& layers = json["layers"];
    const auto fail = [&] { throw ContentError::At(file, "", "field \"layers\": expected a list of up to 32 names"); };
    if (!layers.is_array() || layers.size() > 32) fail();
    for (const JsonNode& layer : layers) {
      if (!layer.is_string()) fail();
      project.layers.push_back(layer.get<std::string>());
    }
  }
  // A missing or empty list still gives one layer, so index 0 has a name.
  if (project.layers.empty()) project.layers.push_back("Default");
}

// Fills both vectors together, one entry per listed scene in file order, so a scene's place in
// build.json is its build index.
void Content::ReadBuildList() {
  const JsonDocument document = assets.ReadJson("build.json");
  const JsonNode& json = document.Root();
  std::string file = assets.DisplayPath("build.json");
  if (!json.contains("scenes") || !json["scenes"].is_array())
    throw ContentError::At(file, "", "field \"scenes\": expected a list of scene paths");
  for (const JsonNode& entry : json["scenes"]) {
    if (!entry.is_string()) throw ContentError::At(file, "", "field \"scenes\": expected a list of scene paths");
    std::string path = entry.get<std::string>();
    // Every scene is checked now, but only the one played is built, later.
    const JsonDocument top = assets.ReadJsonTopLevel(path);
    const JsonNode& scene = top.Root();
    if (!scene.contains("scene") || !scene["scene"].is_string())
      throw ContentError::At(assets.DisplayPath(path), "", "a scene needs a \"scene\" name");
    scenePaths.push_back(path);
    sceneNames.push_back(scene["scene"].get<std::string>());
  }
}

// If two scenes share a name, the one listed first is found.
int Content::BuildIndexOf(const std::string& sceneName) const {
  for (size_t i = 0; i < sceneNames.size(); ++i)
    if (sceneNames[i] == sceneName) return static_cast<int>(i);
  return -1;
}

// Tries the scene name first, then the path as written in the build list, and asks the file system
// last, so a name wins over a file that is called the same.
int Content::FindBuildScene(const std::string& nameOrFile) const {
  if (int index = BuildIndexOf(nameOrFile); index >= 0) return index;
  for (size_t i = 0; i < scenePaths.size(); ++i)
    if (scenePaths[i] == nameOrFile) return static_cast<int>(i);
  for (size_t i = 0; i < scenePaths.size(); ++i) {
    // With an error code, a file that does not exist counts as no match and does not throw.
    std::error_code error;
    if (std::filesystem::equivalent(nameOrFile, assets.DisplayPath(scenePaths[i]), error)) return static_cast<int>(i);
  }
  return -1;
}

std::string Content::DescribeBuildList() const {
  std::string text;
  for (size_t i = 0; i < sceneNames.size(); ++i)
    text += (i ? ", " : "") + sceneNames[i] + " (" + scenePaths[i] + ")";
  return text;
}

std::string Content::SceneNameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneNames.size())) return {};
  return sceneNames[buildIndex];
}

void Content::Load(const std::string& sceneName) {
  int index = BuildIndexOf(sceneName);
  if (index < 0) throw ContentError::At("", "", "scene \"" + sceneName + "\" is not in the build list");
  const std::string& path = scenePaths[index];
  SceneBuilder builder(assets, path);
  // The document is a temporary that lives until the end of this statement, which covers the whole
  // build.
  builder.BuildScene(assets.ReadJson(path).Root());
}

void Content::LoadSceneJson(std::string_view json, const std::string& displayPath) {
  const JsonDocument document = ReadJsonText(json, assets.DisplayPath(displayPath));
  const JsonNode& scene = document.Root();
  runtime.ActiveScene().name = scene.value_or("scene", "Inline");
  runtime.ActiveScene().buildIndex = -1;
  // Remembers the roots already in the scene, so that only those added by this build are woken
  // below.
  std::vector<GameObject*> before = runtime.ActiveScene().roots;
  {
    // The inner block ends the suspension before the waking starts; all objects are then in place
    // when the first one wakes.
    Runtime::WakeSuspension suspend(runtime);
    SceneBuilder builder(assets, displayPath);
    builder.BuildScene(scene);
  }
  // Loops over a copy of the list, because code run by waking may add or remove roots.
  for (GameObject* root : std::vector<GameObject*>(runtime.ActiveScene().roots))
    if (std::find(before.begin(), before.end(), root) == before.end()) runtime.Wake(*root);
}

}  // namespace Engine
