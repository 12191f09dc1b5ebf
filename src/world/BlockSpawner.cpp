/*
 * Chooses a block whenever SectionSpawner announces a section and hands it to that section. The
 * fixed opening list is used up first; after that ChooseBlock draws an index and corrects it
 * twice, by index and then by block. World setup counts the objects in the random list alone and
 * passes the counts to the pool before raising OnFinishSetup.
 */
#include "world/BlockSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/GameManager.h"
#include "world/ObjectPool.h"
#include "world/Section.h"
#include "world/SectionSpawner.h"

namespace Zolta {

void BlockSpawner::Awake() {
  totalBlocksSpawned = 0;
  blockIndex = 0;
  lastSpawnedBlockIndex = 0;
  lastLaidBlock = nullptr;
  GameManager::OnSetupWorld.Subscribe<&BlockSpawner::SetupWorldResponse>(this);
  SectionSpawner::OnSpawnSection.Subscribe<&BlockSpawner::SpawnSectionResponse>(this);
}

void BlockSpawner::OnDestroy() {
  GameManager::OnSetupWorld.Unsubscribe<&BlockSpawner::SetupWorldResponse>(this);
  SectionSpawner::OnSpawnSection.Unsubscribe<&BlockSpawner::SpawnSectionResponse>(this);
}

void BlockSpawner::SetupWorldResponse() {
  Engine::Log::Info("<color=green>START</color> Block spawner setup", this);
  for (const auto& block : blockSequence)
    if (block) CountObjects(*block);
  // Three uses of an object across the random blocks, times the default multiplier of 3, ask for 9
  // objects.
  if (ObjectPool* pool = ObjectPool::Instance.Get())
    for (const PooledObjectCount& entry : initialObjectCount)
      pool->AddPool(entry.variable.Get(), initialObjectMultiplier * entry.Count);
  Engine::Log::Info("<color=red>END</color> Block spawner setup", this);
  OnFinishSetup.Raise();
}

void BlockSpawner::CountObjects(const BlockVariable& block) {
  for (const SectionObjectData& object : block.GetValue()) {
    bool matched = false;
    // Entries already in the list keep their count and grow from it.
    for (PooledObjectCount& entry : initialObjectCount) {
      if (entry.variable.Get() != object.PooledObjectVariable.Get()) continue;
      ++entry.Count;
      matched = true;
    }
    if (matched) continue;
    PooledObjectCount added;
    added.variable = object.PooledObjectVariable.Get();
    added.Count = 1;
    initialObjectCount.push_back(added);
  }
}

int BlockSpawner::NextRandomIndex(int draw, int lastIndex, int count) {
  if (draw != lastIndex) return draw;
  // With count 3, a repeated 1 gives 2 and a repeated 2 wraps to 0.
  return draw + 1 < count ? draw + 1 : 0;
}

int BlockSpawner::PastRepeat(int index, const std::vector<Engine::Ref<BlockVariable>>& blocks,
                             const BlockVariable* justLaid) {
  const int count = static_cast<int>(blocks.size());
  for (int step = 0; step < count; ++step) {
    // For blocks A, A, B with A just laid, index 0 tries 0 and 1 and returns 2.
    int candidate = (index + step) % count;
    if (blocks[static_cast<size_t>(candidate)].Get() != justLaid) return candidate;
  }
  return index;
}

BlockVariable* BlockSpawner::ChooseBlock() {
  // blockIndex and totalBlocksSpawned rise together in this phase, the latter in
  // SpawnSectionResponse, so the index stays inside the list.
  if (totalBlocksSpawned < static_cast<int32_t>(initialBlockSequence.size()))
    return initialBlockSequence[static_cast<size_t>(blockIndex++)].Get();
  if (blockSequence.empty()) return nullptr;
  int count = static_cast<int>(blockSequence.size());
  blockIndex = NextRandomIndex(Engine::Random::Range(0, count), lastSpawnedBlockIndex, count);
  // Comparing the block itself also covers the change from the opening list, during which
  // lastSpawnedBlockIndex is not updated.
  blockIndex = PastRepeat(blockIndex, blockSequence, lastLaidBlock.Get());
  lastSpawnedBlockIndex = blockIndex;
  return blockSequence[static_cast<size_t>(blockIndex)].Get();
}

void BlockSpawner::SpawnSectionResponse(Section* section) {
  BlockVariable* block = ChooseBlock();
  lastLaidBlock = block;
  if (section && block) section->SetBlock(block);
  ++totalBlocksSpawned;
}

}  // namespace Zolta
