// One content file of fuzzed bytes read the ways the loader reads files: as an asset, a mesh
// recipe, a prefab and the scene of the build list. It sits in a content folder beside the game's
// own prefabs and assets, so it can place and refer to them. A ContentError is the loader's
// answer to bad content; any other exception, or a crash, is a fault.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "GameTypes.h"
#include "ScratchFolder.h"
#include "engine/EngineTypes.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* InputFile = "fuzz/input.json";
// The same bytes where the mesh recipe loader takes them.
constexpr const char* MeshFile = "fuzz/input.mesh.json";

// The game's content with a build list of the input alone.
class ContentFolder {
 public:
  static const Fuzz::ScratchFolder& Get() {
    static const ContentFolder made;
    return made.folder;
  }

 private:
  ContentFolder() : folder("zolta-fuzz-content") {
    for (const fs::directory_entry& entry : fs::directory_iterator(ZOLTA_SOURCE_CONTENT_DIR))
      if (entry.path().filename() != "build.json")
        fs::create_directory_symlink(entry.path(), folder.Path() / entry.path().filename());
    folder.Write("build.json", std::string(R"({"scenes": [")") + InputFile + R"("]})");
  }
  Fuzz::ScratchFolder folder;
};

template <class Read>
void Attempt(Read read) {
  try {
    read();
  } catch (const Engine::ContentError&) {
  }
}

// The game's layers, for the loads that do not read project.json themselves.
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers;
  return layers;
}

// A runtime as the game's (physics included; nothing drawn or heard) for the loads of one input.
class GameRuntime {
 public:
  GameRuntime() : physics(runtime, Layers()) { runtime.AddSystem(&physics); }
  ~GameRuntime() { runtime.RemoveSystem(&physics); }
  Engine::Runtime& Get() { return runtime; }

 private:
  Engine::Runtime runtime;
  Engine::PhysicsWorld physics;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetConsole(false);
  Engine::RegisterEngineTypes();
  Zolta::RegisterGameTypes();
  {
    Engine::Runtime runtime;
    Layers() = Engine::Content(runtime, ZOLTA_SOURCE_CONTENT_DIR).Project().layers;
  }
  ContentFolder::Get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Fuzz::ScratchFolder& folder = ContentFolder::Get();
  folder.Write(InputFile, Fuzz::Text(data, size));
  folder.Write(MeshFile, Fuzz::Text(data, size));
  Engine::Random::InitState(1);
  // One runtime for all the reads: a physics world is slow to make, and prefab templates stay
  // outside the scene.
  GameRuntime runtime;
  Engine::AssetDatabase assets(runtime.Get(), folder.Path());
  assets.SetLayerNames(Layers());
  Attempt([&] { assets.Load(InputFile); });
  Engine::Mesh* recipe = nullptr;
  Attempt([&] { recipe = assets.Load<Engine::Mesh>(MeshFile); });
  // A recipe that loaded is built from what it loaded: no error of any kind may come now.
  if (recipe) recipe->EnsureBuilt();
  Attempt([&] { assets.LoadPrefab(InputFile); });
  Attempt([&] {
    Engine::Content content(runtime.Get(), folder.Path());
    runtime.Get().LoadSceneNow(content.SceneNameAt(0));
  });
  return 0;
}
