#pragma once
// The content folder of a game: project settings, the build list, the asset database, and
// scene loading by name for the Runtime.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Scene.h"

namespace Engine {

struct ProjectSettings {
  std::vector<std::string> layers;
  float fixedTimeStep = 0.02f;
  Vector2 referenceResolution{1080, 1920};
  Vector3 gravity{0, -9.81f, 0};  // of the physics world
};

class Content final : public SceneLoader {
 public:
  // Reads project.json and build.json; throws ContentError.
  Content(Runtime& runtime, std::filesystem::path root);
  ~Content() override;

  AssetDatabase& Assets() { return assets; }
  const ProjectSettings& Project() const { return project; }
  const std::vector<std::string>& BuildScenes() const { return scenePaths; }

  void Load(const std::string& sceneName) override;
  int BuildIndexOf(const std::string& sceneName) const override;
  std::string SceneNameAt(int buildIndex) const override;
  // The build index of a scene given by its name ("Level1") or its file, as the build list
  // writes it ("scenes/level_1.json") or as any path to that file
  // ("content/scenes/level_1.json" from the source folder); -1 when none matches.
  int FindBuildScene(const std::string& nameOrFile) const;
  // The build list for messages: "Level1 (scenes/level_1.json), Level2 (...)".
  std::string DescribeBuildList() const;

  // Builds and wakes a scene from JSON text that is not in the build list (tests, tools).
  void LoadSceneJson(std::string_view json, const std::string& displayPath = "inline.json");

 private:
  void ReadProject();
  void ReadLayers(const JsonNode& json, const std::string& file);
  void ReadBuildList();

  Runtime& runtime;
  AssetDatabase assets;
  ProjectSettings project;
  std::vector<std::string> scenePaths;
  std::vector<std::string> sceneNames;
};

}  // namespace Engine
