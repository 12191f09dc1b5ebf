/*
 * Sets up and tears down what an engine test runs on: a uniquely named temporary folder, and a
 * runtime with content and physics built on it. The folder's JSON files are written before the
 * content object is created from it.
 */
#include "support/EngineFixture.h"

#include <fstream>
#include <random>

#include "engine/content/FieldReader.h"

namespace Test {

TempDir::TempDir() {
  std::random_device device;
  path = std::filesystem::temp_directory_path() / ("zolta-test-" + std::to_string(device()) + std::to_string(device()));
  std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  std::filesystem::path file = path / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

EngineFixture::EngineFixture() {
  Engine::Log::SetConsole(false);
  Engine::Random::InitState(1);
  content.Write("project.json", R"({"layers": ["Default", "TransparentFX", "Ignore Raycast", "Player", "Water", "UI"],
                                   "fixedTimeStep": 0.02})");
  content.Write("build.json", R"({"scenes": []})");
  runtime = std::make_unique<Engine::Runtime>();
  assets = std::make_unique<Engine::Content>(*runtime, content.Path());
  physics = std::make_unique<Engine::PhysicsWorld>(*runtime, assets->Project().layers);
  runtime->AddSystem(physics.get());
}

// The runtime was given a raw pointer to physics, so that is taken out before it is freed. The
// runtime goes last, since the other two were built on it.
EngineFixture::~EngineFixture() {
  runtime->RemoveSystem(physics.get());
  physics.reset();
  assets.reset();
  runtime.reset();
  Engine::Log::SetConsole(true);
}

void EngineFixture::LoadScene(const std::string& json) { assets->LoadSceneJson(json); }

void EngineFixture::UseBuildList(const std::string& buildJson) {
  content.Write("build.json", buildJson);
  // Frees the old content first, so two never exist on one runtime.
  assets.reset();
  assets = std::make_unique<Engine::Content>(*runtime, content.Path());
}

}  // namespace Test
