/*
 * Keeps a stack of inactive objects per kind, keyed by the address of its variable asset. AddPool
 * fills a stack, GetPooledObject pops and activates the top object or makes a new one, and
 * ReturnToPool deactivates an object and pushes it back. The onStack flag on each object mirrors
 * its presence in a stack and must change together with it. The counts list runs alongside the
 * stacks and supplies the numbers for new names.
 */
#include "world/ObjectPool.h"

#include <fmt/format.h>

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SingleInstance.h"
#include "flow/GameManager.h"

namespace Zolta {

void ObjectPool::Awake() {
  isInstance = Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "{} has been found. Destroying self...");
  if (!isInstance) return;
  GameManager::OnSetupWorld.Subscribe<&ObjectPool::SetupWorldResponse>(this);
}

void ObjectPool::OnDestroy() {
  if (isInstance) GameManager::OnSetupWorld.Unsubscribe<&ObjectPool::SetupWorldResponse>(this);
}

void ObjectPool::SetupWorldResponse() {
  Engine::Log::Info("<color=green>START</color> Object pool setup", this);
  // Size 0 selects the default, and a kind that already has a pool is left as it is, so a caller
  // wanting another size must call AddPool before this runs.
  for (const auto& variable : objectsToSpawn) AddPool(variable.Get(), 0);
  Engine::Log::Info("<color=red>END</color> Object pool setup", this);
}

PooledObject* ObjectPool::CreateObject(PooledObjectVariable& variable, int number) {
  PooledObject* original = variable.GetValue();
  if (!original) {
    Engine::Log::Error(variable.Name() + " has no object to copy", this);
    return nullptr;
  }
  Engine::GameObject* copy = Engine::Instantiate(original->gameObject());
  copy->SetName(fmt::format("{} {}", variable.Name(), number));
  copy->transform().SetAsLastSibling();
  PooledObject* pooled = copy->GetComponent<PooledObject>();
  // Without this link PooledObject::Release does nothing and the object could not find its way
  // back.
  pooled->SetPool(this);
  return pooled;
}

void ObjectPool::AddPool(PooledObjectVariable* variable, int poolSize) {
  if (!variable || pools.count(variable)) return;
  if (poolSize <= 0) poolSize = defaultPoolSize;
  std::vector<Engine::Ref<PooledObject>>& stack = pools[variable];
  // Room for every object of the kind, so returns never allocate during a run.
  stack.reserve(static_cast<size_t>(poolSize) * 2);
  for (int k = 0; k < poolSize; ++k) {
    PooledObject* pooled = CreateObject(*variable, k);
    // A kind without a template would fail the same way for each copy, so one logged error is
    // enough; its stack stays empty.
    if (!pooled) break;
    pooled->gameObject().SetActive(false);
    pooled->onStack = true;
    stack.emplace_back(pooled);
  }
  PooledObjectCount count;
  count.variable = variable;
  count.Count = poolSize;
  counts.push_back(count);
  Engine::Log::Info(fmt::format("Add pool: {} Size: {}", variable->Name(), poolSize), this);
}

PooledObject* ObjectPool::GetPooledObject(PooledObjectVariable* variable) {
  // A null variable also ends here, because AddPool never stores a null key.
  auto it = pools.find(variable);
  if (it == pools.end()) return nullptr;
  std::vector<Engine::Ref<PooledObject>>& stack = it->second;
  // The stack holds references, so an object destroyed while waiting shows up as null and is
  // dropped until a live one is found.
  while (!stack.empty()) {
    PooledObject* top = stack.back().Get();
    stack.pop_back();
    if (!top) continue;  // destroyed by someone else; the pool never destroys its objects
    top->onStack = false;
    top->gameObject().SetActive(true);
    return top;
  }
  int number = 0;
  for (PooledObjectCount& count : counts) {
    if (count.variable.Get() == variable) {
      // The old total becomes the number: a pool of 10 holds names 0 to 9, so the first extra
      // object is number 10 and the total becomes 11.
      number = count.Count++;
      break;
    }
  }
  PooledObject* made = CreateObject(*variable, number);
  if (made) Engine::Log::Warning("Instantiate new <color=yellow>" + made->gameObject().Name() + "</color>", made);
  return made;
}

void ObjectPool::ReturnToPool(PooledObject& pooledObject) {
  // An object going away with its scene (or its parent) is not handed out again.
  if (pooledObject.gameObject().IsDestroyPending()) return;
  auto it = pools.find(pooledObject.GetPooledObjectVariable());
  const std::string& name = pooledObject.gameObject().Name();
  if (it == pools.end()) {
    Engine::Log::Warning(name + " cannot be returned to pool", &pooledObject);
    return;
  }
  // Two entries for one object would let two callers receive it at once.
  if (pooledObject.onStack) {
    Engine::Log::Warning(name + " is already in stack", &pooledObject);
    return;
  }
  // Marked before it is deactivated, so a Release arriving during SetActive is refused as a
  // duplicate.
  pooledObject.onStack = true;
  it->second.emplace_back(&pooledObject);
  pooledObject.gameObject().SetActive(false);
  // Detached so that the end of a former parent does not take the waiting object with it.
  pooledObject.transform().SetParent(nullptr);
}

// Counts entries, including those whose object was destroyed and has not been popped yet.
size_t ObjectPool::StackSize(const PooledObjectVariable* variable) const {
  auto it = pools.find(variable);
  return it == pools.end() ? 0 : it->second.size();
}

int ObjectPool::TotalCount(const PooledObjectVariable* variable) const {
  for (const PooledObjectCount& count : counts)
    if (count.variable.Get() == variable) return count.Count;
  return 0;
}

}  // namespace Zolta
