#pragma once
// A headless engine for tests: a Runtime, a temporary content folder (project.json with the
// given layers, an empty build list), a physics world, a log capture, and helpers to build
// scenes from JSON and to step frames or game time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace Test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return path; }
  // Writes text to a file below the folder (folders are created).
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path;
};

// Verbose log lines are on while it lives.
class VerboseLog {
 public:
  VerboseLog() : previous(Engine::Log::SetVerbose(true)) {}
  ~VerboseLog() { Engine::Log::SetVerbose(previous); }
  VerboseLog(const VerboseLog&) = delete;
  VerboseLog& operator=(const VerboseLog&) = delete;

 private:
  bool previous;
};

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  // Builds and wakes a scene: {"scene": ..., "objects": [...]} as JSON text.
  void LoadScene(const std::string& json);
  // Writes a content file (prefab, asset) into the temporary content folder.
  void WriteContent(const std::string& relative, const std::string& text) { content.Write(relative, text); }
  // Loads the build list again after scenes were written (scenes/NAME.json listed in order).
  void UseBuildList(const std::string& buildJson);
  Engine::GameObject* Find(const std::string& path) const { return runtime->Find(path); }
  template <class T>
  T* FindComponent(const std::string& path) const {
    Engine::GameObject* object = Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  void Step(int frames = 1) { runtime->StepFrames(frames); }
  void Advance(double seconds) { runtime->Advance(seconds); }

  TempDir content;
  Engine::LogCapture log;
  std::unique_ptr<Engine::Runtime> runtime;
  std::unique_ptr<Engine::Content> assets;
  std::unique_ptr<Engine::PhysicsWorld> physics;
};

}  // namespace Test
