/*
 * Owns the game objects and drives them through a fixed order of phases each frame. Waking a
 * component enters it in the hook lists it asks for, and Frame walks those lists around the
 * systems, the coroutines and the queued Starts. Destroy and LoadScene only record a request; the
 * work happens at the end of the frame, when the other phases are done with the objects. Entries
 * that leave a list are blanked first and squeezed out later, so a walk in progress keeps its
 * indices.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {
namespace {
// The newest Runtime; each one remembers its predecessor and restores it when destroyed, so nested
// ones must end in reverse order of creation.
Runtime* current = nullptr;
// Slack in seconds, so a fixed step that falls short only by rounding still runs in its own frame.
constexpr double StepEpsilon = 1e-9;
}  // namespace

Runtime::Runtime() : startedAt(std::chrono::steady_clock::now()), previous(current) {
  current = this;
  for (auto& list : lists) list.reserve(1024);
  // Room for the busiest frame's destroys, so a level run does not grow them mid-run.
  constexpr size_t DestroyCapacity = 256;
  childStack.reserve(DestroyCapacity);
  doomed.reserve(DestroyCapacity);
  destroyQueue.reserve(DestroyCapacity);
  destroyBatch.reserve(DestroyCapacity);
  delayedDestroys.reserve(DestroyCapacity);
}

Runtime::~Runtime() {
  systems.clear();  // systems may already be gone; they have nothing to do at shutdown
  UnloadActiveScene();
  // Walks a copy, because destroying a root erases it from keptScene.roots.
  for (GameObject* root : std::vector<GameObject*>(keptScene.roots)) DestroyImmediate(root);
  // Templates and anything left over.
  while (!objects.empty()) {
    // Climbs from the newest object to its root, so that a whole tree goes in one call.
    GameObject* last = objects.back().get();
    while (last->transform().Parent()) last = &last->transform().Parent()->gameObject();
    DestroyImmediate(last);
  }
  current = previous;
}

// Requires a living Runtime; Exists tells whether there is one.
Runtime& Runtime::Current() { return *current; }
bool Runtime::Exists() { return current != nullptr; }

// Takes ownership and records the object's position in objects, which lets FreeObject remove it
// without a search. Only a parentless object that is not a template becomes a root of the active
// scene; a template is therefore untouched when the scene unloads.
GameObject* Runtime::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
  GameObject* raw = object.get();
  raw->runtimeIndex = objects.size();
  objects.push_back(std::move(object));
  if (parent) {
    raw->transform().parent = parent;
    parent->children.push_back(&raw->transform());
  } else if (!raw->isTemplate) {
    raw->scene = &activeScene;
    activeScene.roots.push_back(raw);
  }
  return raw;
}

GameObject* Runtime::CreateGameObject(std::string name, Transform* parent) {
  return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* Runtime::CreateTemplate(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  // Must be set before Adopt, which reads it to keep the template out of the scene's roots.
  object->isTemplate = true;
  return Adopt(std::move(object), parent);
}

void Runtime::Wake(GameObject& root) {
  if (root.isTemplate || !root.ActiveInHierarchy()) return;
  // Components added by an Awake are woken by AddComponent; walk by index.
  for (size_t i = 0; i < root.components.size(); ++i) WakeComponent(*root.components[i]);
  // Children follow once this object's own components have been woken, so parents wake before
  // children.
  ForEachChild(root, &Runtime::Wake);
}

void Runtime::ForEachChild(GameObject& parent, void (Runtime::*visit)(GameObject&)) {
  // The children as they are now, kept on a shared stack (a nested walk pushes above them and
  // pops back), so waking or destroying objects mid-run does not allocate.
  const std::vector<Transform*>& children = parent.transform().Children();
  size_t base = childStack.size();
  childStack.insert(childStack.end(), children.begin(), children.end());
  size_t end = childStack.size();
  // Reads by index, since a nested walk may grow childStack and move its storage.
  for (size_t i = base; i < end; ++i) (this->*visit)(childStack[i]->gameObject());
  childStack.resize(base);
}

// Awake runs once per component: the flag is set before the call, so a wake that comes back here
// from inside Awake does not repeat it. Later calls only refresh the live state.
void Runtime::WakeComponent(Component& component) {
  if (component.destroyed) return;
  if (!component.awake) {
    component.awake = true;
    Register(component);
    component.waking = true;
    component.Awake();
    component.waking = false;
  }
  component.RefreshLive();
}

// Bits 0, 1 and 2 of the mask stand for Update, FixedUpdate and LateUpdate; a mask of 5 enters
// lists 0 and 2. The stored index lets Unregister find the entry directly.
void Runtime::Register(Component& component) {
  unsigned mask = component.HookMask();
  for (int list = 0; list < 3; ++list) {
    if (!(mask & (1u << list))) continue;
    component.listIndex[list] = static_cast<int>(lists[list].size());
    lists[list].push_back(&component);
  }
}

void Runtime::Unregister(Component& component) {
  for (int list = 0; list < 3; ++list) {
    if (component.listIndex[list] < 0) continue;
    // Blanked, not erased: RunList may be walking this list, and erasing would shift the entries
    // after it. CompactLists closes the gap later.
    lists[list][component.listIndex[list]] = nullptr;
    component.listIndex[list] = -1;
    listsDirty = true;
  }
  // Blanked for the same reason, as RunStarts may be in the middle of this queue.
  if (component.startQueued) std::replace(pendingStarts.begin(), pendingStarts.end(), &component, (Component*)nullptr);
  component.startQueued = false;
}

void Runtime::QueueStart(Component& component) {
  if (component.startQueued) return;
  component.startQueued = true;
  pendingStarts.push_back(&component);
}

void Runtime::RunStarts() {
  // Starts queued by a Start wait for the next frame.
  size_t count = pendingStarts.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = pendingStarts[i];
    if (!c) continue;
    c->startQueued = false;
    // A component that is not live now leaves the queue without being marked as started, so it can
    // be queued again later.
    if (c->live && !c->started) {
      c->started = true;
      c->Start();
    }
  }
  pendingStarts.erase(pendingStarts.begin(), pendingStarts.begin() + static_cast<std::ptrdiff_t>(count));
}

void Runtime::RunList(int list) {
  std::vector<Component*>& components = lists[list];
  // Fixed before the loop, so components registered by a hook wait for the next pass over this
  // list.
  size_t count = components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components[i];
    // A component gets none of these hooks until its Start has been called.
    if (!c || !c->live || !c->started) continue;
    switch (list) {
      case 0: c->Update(); break;
      case 1: c->FixedUpdate(); break;
      default: c->LateUpdate(); break;
    }
  }
}

// Spends the frame's game time in equal steps and carries the rest over. With steps of 0.02, a
// frame of 0.05 runs two and keeps 0.01; the next such frame runs three. fixedDeltaTime must be
// above zero, or the loop would not end.
void Runtime::RunFixedSteps() {
  fixedAccumulator += clock.deltaTime;
  while (fixedAccumulator + StepEpsilon >= clock.fixedDeltaTime) {
    fixedAccumulator -= clock.fixedDeltaTime;
    clock.inFixedStep = true;
    clock.fixedTime += clock.fixedDeltaTime;
    RunList(1);
    // Comes after the FixedUpdate hooks, so the systems step with what those have just set.
    for (FrameSystem* s : systems) s->PhysicsStep(clock.fixedDeltaTime);
    clock.inFixedStep = false;
  }
}

void Runtime::Frame(float unscaledDelta) {
  ++clock.frameCount;
  clock.unscaledDeltaTime = unscaledDelta;
  // The cap comes before the scale: a 2 second hitch with a maximum of 0.1 and a timeScale of 0.5
  // advances the game by 0.05. unscaledTime still takes the full 2 seconds.
  clock.deltaTime = std::min(unscaledDelta, clock.maximumDeltaTime) * clock.timeScale;
  clock.unscaledTime += unscaledDelta;
  clock.time += clock.deltaTime;
  coroutines.SetClock(clock.frameCount, clock.time);

  // Runs ahead of the update lists, so a component whose Start was queued last frame can be
  // updated in this one.
  RunStarts();
  for (FrameSystem* s : systems) s->ProcessInput();
  RunFixedSteps();
  RunList(0);
  coroutines.ResumeFrameWaits();
  RunList(2);
  for (FrameSystem* s : systems) s->Render();
  coroutines.ResumeEndOfFrame();
  // Destroys wait until rendering and the end-of-frame coroutines are over, and the scene load
  // comes last because it takes down the whole active scene.
  ProcessDestroys();
  ProcessSceneLoad();
}

// Counts game time, so capped or scaled frames need more calls: 1 second at 0.25 per frame takes
// four frames at normal speed, eight at half speed. The small slack avoids an extra frame caused
// by rounding.
void Runtime::Advance(double seconds, float frameDelta) {
  double end = clock.time + seconds - 1e-9;
  // Paused game time would never get there.
  while (clock.time < end && clock.timeScale > 0) Frame(frameDelta);
}

void Runtime::StepFrames(int frames, float frameDelta) {
  for (int i = 0; i < frames; ++i) Frame(frameDelta);
}

double Runtime::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
}

void Runtime::Destroy(Object* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    // Holds a weak handle, so the object may die earlier by other means. It does not count as
    // pending until the delay, measured in game time, has run out.
    delayedDestroys.push_back({RefBase(object), clock.time + delay});
    return;
  }
  // Keeps an object from being queued twice.
  if (object->IsDestroyPending()) return;
  object->MarkDestroyPending();
  destroyQueue.emplace_back(object);
}

void Runtime::ProcessDestroys() {
  for (size_t i = 0; i < delayedDestroys.size();) {
    if (delayedDestroys[i].due <= clock.time + 1e-6) {
      Destroy(delayedDestroys[i].object.GetObject());
      // The last entry fills the gap, so i stays put and that entry is checked next.
      delayedDestroys[i] = delayedDestroys.back();
      delayedDestroys.pop_back();
    } else {
      ++i;
    }
  }
  // OnDestroy handlers may destroy more; keep going until nothing is queued.
  // The two buffers trade places, so both keep their capacity.
  while (!destroyQueue.empty()) {
    destroyBatch.swap(destroyQueue);
    // Each handle is resolved just before use: an object already freed with an earlier tree of the
    // batch reads as null and is skipped.
    for (const RefBase& ref : destroyBatch)
      if (Object* object = ref.GetObject()) DestroyImmediate(object);
    destroyBatch.clear();
  }
  if (listsDirty) CompactLists();
}

void Runtime::DestroyImmediate(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // A shared list: a handler that destroys another tree at once appends above this one's
    // and takes its part back off.
    size_t base = doomed.size();
    // Runs the handlers for the whole tree while its objects still exist; only then is the tree
    // unlinked and its memory freed.
    DestroyTree(*go);
    if (Transform* parent = go->transform().Parent()) std::erase(parent->children, &go->transform());
    else RemoveRoot(*go);
    for (size_t i = base; i < doomed.size(); ++i) FreeObject(doomed[i]);
    doomed.resize(base);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    // Destroying a Transform means destroying the object it belongs to.
    if (dynamic_cast<Transform*>(component)) return DestroyImmediate(&component->gameObject());
    DestroyComponentNow(*component);
  }
}

void Runtime::DestroyTree(GameObject& object) {
  // Children first: OnDisable then OnDestroy for each object, deepest first.
  ForEachChild(object, &Runtime::DestroyTree);
  object.MarkDestroyPending();
  for (auto& c : object.components) {
    // The first pass marks each component as destroyed and refreshes the live ones before any
    // OnDestroy of this object runs.
    c->destroyed = true;
    if (c->live) c->RefreshLive();
  }
  for (auto& c : object.components) RetireComponent(*c);
  // Listed only, since handlers further up the tree may still reach this object.
  doomed.push_back(&object);
}

void Runtime::RetireComponent(Component& component) {
  // A component that was never woken gets no OnDestroy. Coroutines and list entries are removed
  // after the handler, so whatever it started or queued for this component goes as well.
  if (component.awake) component.OnDestroy();
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) coroutines.StopAll(behaviour);
  Unregister(component);
}

void Runtime::DestroyComponentNow(Component& component) {
  component.destroyed = true;
  if (component.live) component.RefreshLive();
  RetireComponent(component);
  auto& list = component.owner->components;
  // Searched after the handlers, which may have changed the list. The erase drops the list's
  // pointer, so component must not be used afterwards.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != list.end()) list.erase(it);
}

void Runtime::FreeObject(GameObject* object) {
  size_t index = object->runtimeIndex;
  // Held here until the function returns, so the destructor runs when objects is consistent again.
  // Freeing index 1 of 4 moves the last object into slot 1 and updates its runtimeIndex.
  std::unique_ptr<GameObject> owned = std::move(objects[index]);
  if (index + 1 != objects.size()) {
    objects[index] = std::move(objects.back());
    objects[index]->runtimeIndex = index;
  }
  objects.pop_back();
}

void Runtime::RemoveRoot(GameObject& object) {
  if (object.scene) std::erase(object.scene->roots, &object);
}

// Closes the gaps and keeps the order: [A, null, C] becomes [A, C], and C's index changes from 2
// to 1.
void Runtime::CompactLists() {
  for (int list = 0; list < 3; ++list) {
    std::vector<Component*>& components = lists[list];
    size_t kept = 0;
    for (Component* c : components) {
      if (!c) continue;
      c->listIndex[list] = static_cast<int>(kept);
      components[kept++] = c;
    }
    components.resize(kept);
  }
  listsDirty = false;
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
  // The whole tree moves, even when a child is passed in, because only roots belong to a scene's
  // list.
  GameObject* root = &object.transform().Root()->gameObject();
  if (root->isTemplate || root->scene == &keptScene) return;
  RemoveRoot(*root);
  root->scene = &keptScene;
  keptScene.roots.push_back(root);
}

void Runtime::LoadScene(const std::string& name) {
  // Refused now: at the end of the frame the active scene would already be gone.
  if (!sceneLoader || sceneLoader->BuildIndexOf(name) < 0) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return;
  }
  // A later request in the same frame replaces this one.
  pendingScene = name;
}

void Runtime::LoadScene(int buildIndex) {
  std::string name = sceneLoader ? sceneLoader->SceneNameAt(buildIndex) : std::string();
  if (name.empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  pendingScene = name;
}

void Runtime::ProcessSceneLoad() {
  if (!pendingScene) return;
  std::string name = *pendingScene;
  // Cleared before loading, so a LoadScene call made by an Awake during the load survives for the
  // next frame.
  pendingScene.reset();
  LoadSceneNow(name);
}

void Runtime::UnloadActiveScene() {
  for (GameObject* root : std::vector<GameObject*>(activeScene.roots)) Destroy(root);
  while (!destroyQueue.empty()) ProcessDestroys();
  // The systems are told only after the scene's objects are gone.
  for (FrameSystem* s : systems) s->SceneUnloaded();
}

void Runtime::LoadSceneNow(const std::string& name) {
  if (!sceneLoader) {
    Log::Error("No scene loader: cannot load scene '" + name + "'");
    return;
  }
  UnloadActiveScene();
  activeScene.roots.clear();
  activeScene.name = name;
  activeScene.buildIndex = sceneLoader->BuildIndexOf(name);
  {
    // Holds back waking while the loader builds, and ends with this block, so the first Awake
    // finds the scene complete.
    WakeSuspension suspend(*this);
    sceneLoader->Load(name);
  }
  // Walks a copy, because an Awake may add roots or move one to the kept scene.
  for (GameObject* root : std::vector<GameObject*>(activeScene.roots)) Wake(*root);
}

std::vector<GameObject*> Runtime::AllRoots() const {
  std::vector<GameObject*> roots = activeScene.roots;
  roots.insert(roots.end(), keptScene.roots.begin(), keptScene.roots.end());
  return roots;
}

// Splits off the first name and leaves the rest to that root's Transform: "/A/B/C" looks for "B/C"
// under a root named A. Roots that share the name are tried in turn, the active scene's before the
// kept ones.
GameObject* Runtime::Find(const std::string& path) const {
  std::string_view rest = path;
  if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  size_t slash = rest.find('/');
  std::string_view rootName = rest.substr(0, slash);
  for (GameObject* root : AllRoots()) {
    if (root->Name() != rootName || root->IsDestroyPending()) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform().Find(rest.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void Runtime::RemoveSystem(FrameSystem* system) { std::erase(systems, system); }

}  // namespace Engine
