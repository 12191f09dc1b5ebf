#pragma once
// The Runtime runs one game: it owns every scene object, the scenes, the frame clock and the
// coroutines, and drives the lifecycle. One frame, in order:
//   pending Start calls -> input (systems) -> fixed steps (FixedUpdate, physics step and its
//   contact callbacks, 0..n by accumulator) -> Update -> coroutines waiting for time, the next
//   frame or a condition -> LateUpdate -> rendering -> end-of-frame coroutines -> pending
//   destructions -> pending scene load.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/ExactCast.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine {

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The Runtime most recently constructed and still alive.
  static Runtime& Current();
  static bool Exists();

  // A new root object in the active scene (or under parent). Not woken while a loader builds.
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // A prefab template object: outside every scene, never woken or updated.
  GameObject* CreateTemplate(std::string name, Transform* parent = nullptr);
  // Awake and OnEnable for every object of the subtree that is active in the hierarchy.
  void Wake(GameObject& root);
  // While a guard lives, new objects and components are not woken (loaders set fields first).
  class WakeSuspension {
   public:
    explicit WakeSuspension(Runtime& runtime) : runtime(runtime) { ++runtime.wakeSuspended; }
    ~WakeSuspension() { --runtime.wakeSuspended; }
   private:
    Runtime& runtime;
  };
  bool IsWakeSuspended() const { return wakeSuspended > 0; }

  // Takes effect at the end of the frame (or after delay seconds of game time).
  void Destroy(Object* object, float delay = 0);
  // At once; for tools and tests, never from a running frame's callbacks.
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject& object);

  // Scene loads happen at the end of the frame.
  void SetSceneLoader(SceneLoader* loader) { sceneLoader = loader; }
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  // Loads at once (start-up and tests); throws what the loader throws.
  void LoadSceneNow(const std::string& name);
  const Scene& ActiveScene() const { return activeScene; }
  Scene& ActiveScene() { return activeScene; }
  // Root objects of every loaded scene (active and kept), in order.
  std::vector<GameObject*> AllRoots() const;
  GameObject* Find(const std::string& path) const;

  // Systems take part in every frame in the order added; the Runtime does not own them.
  void AddSystem(FrameSystem* system) { systems.push_back(system); }
  void RemoveSystem(FrameSystem* system);
  template <class T>
  T* FindSystem() const {
    for (FrameSystem* s : systems)
      if (T* t = ExactCast<T, FrameSystem>(*s)) return t;
    return nullptr;
  }

  // Runs one frame of unscaledDelta seconds.
  void Frame(float unscaledDelta);
  // Runs frames of 1/60 s until the game time advanced by seconds (tests); none while the
  // time scale is 0.
  void Advance(double seconds, float frameDelta = 1.0f / 60.0f);
  void StepFrames(int frames, float frameDelta = 1.0f / 60.0f);

  // The application's data folder, where the game and its tools write files; empty until the
  // program (or a test) sets it.
  const std::filesystem::path& DataFolder() const { return dataFolder; }
  void SetDataFolder(std::filesystem::path folder) { dataFolder = std::move(folder); }

  TimeState& Clock() { return clock; }
  CoroutineScheduler& Coroutines() { return coroutines; }
  double WallSeconds() const;

  void Quit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }

 private:
  friend class Component;
  friend class GameObject;

  GameObject* Adopt(std::unique_ptr<GameObject> object, Transform* parent);
  void WakeComponent(Component& component);
  void Register(Component& component);
  void Unregister(Component& component);
  void QueueStart(Component& component);
  void RunStarts();
  void RunFixedSteps();
  void RunList(int list);
  void CompactLists();
  void ProcessDestroys();
  void DestroyTree(GameObject& object);
  // Calls visit for each child of parent as the children are when it starts.
  void ForEachChild(GameObject& parent, void (Runtime::*visit)(GameObject&));
  void RetireComponent(Component& component);
  void FreeObject(GameObject* object);
  void DestroyComponentNow(Component& component);
  void ProcessSceneLoad();
  void UnloadActiveScene();
  void RemoveRoot(GameObject& object);

  std::vector<std::unique_ptr<GameObject>> objects;  // every live object; index kept on the object
  Scene activeScene;
  Scene keptScene;  // DontDestroyOnLoad
  std::vector<Component*> lists[3];  // Update, FixedUpdate, LateUpdate; null where removed
  bool listsDirty = false;
  std::vector<Component*> pendingStarts;
  std::vector<Transform*> childStack;  // children being woken or destroyed, innermost last
  std::vector<GameObject*> doomed;     // objects being destroyed, freed once their tree is done
  std::vector<RefBase> destroyQueue;
  std::vector<RefBase> destroyBatch;  // the queue being destroyed
  struct DelayedDestroy {
    RefBase object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys;
  std::optional<std::string> pendingScene;
  SceneLoader* sceneLoader = nullptr;
  std::vector<FrameSystem*> systems;
  CoroutineScheduler coroutines;
  TimeState clock;
  double fixedAccumulator = 0;
  std::chrono::steady_clock::time_point startedAt;
  std::filesystem::path dataFolder;
  int wakeSuspended = 0;
  bool quitRequested = false;
  Runtime* previous;
};

// Shorthands over the current Runtime, as game code uses them.
inline void Destroy(Object* object, float delay = 0) { Runtime::Current().Destroy(object, delay); }
inline void DontDestroyOnLoad(GameObject& object) { Runtime::Current().DontDestroyOnLoad(object); }

class SceneManager {
 public:
  static void LoadScene(const std::string& name) { Runtime::Current().LoadScene(name); }
  static void LoadScene(int buildIndex) { Runtime::Current().LoadScene(buildIndex); }
  static const std::string& ActiveSceneName() { return Runtime::Current().ActiveScene().name; }
  static int ActiveSceneBuildIndex() { return Runtime::Current().ActiveScene().buildIndex; }
};

}  // namespace Engine
