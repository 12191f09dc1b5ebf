#pragma once
// Lays a block layout on every new section: the initial blocks in order, then blocks drawn at
// random, never the same one twice in a row. At world setup it sizes the pools of the objects
// its random blocks use, then announces the end of its setup.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "world/BlockVariable.h"
#include "world/ObjectPool.h"

namespace Zolta {

class Section;

class BlockSpawner : public Engine::Behaviour {
  ENGINE_COMPONENT(BlockSpawner, "Zolta.BlockSpawner")
 public:
  // The end of its world setup; the road's spawners lay their first stretch on it.
  static inline Engine::Event<> OnFinishSetup;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("initialObjectMultiplier", initialObjectMultiplier);
    v("initialBlockSequence", initialBlockSequence);
    v("initialObjectCount", initialObjectCount);
    v("blockSequence", blockSequence);
  }

  // The random block after lastIndex for a uniform draw in [0, count): the draw itself, or
  // the next block (wrapping to 0) when the draw repeats the last one.
  static int NextRandomIndex(int draw, int lastIndex, int count);
  // A list may hold a block more than once: from index, the first entry (wrapping) that is not
  // the block just laid; index itself when every entry is that block.
  static int PastRepeat(int index, const std::vector<Engine::Ref<BlockVariable>>& blocks, const BlockVariable* justLaid);

  const std::vector<Engine::Ref<BlockVariable>>& BlockSequence() const { return blockSequence; }
  const std::vector<PooledObjectCount>& InitialObjectCount() const { return initialObjectCount; }
  int BlockIndex() const { return blockIndex; }
  int LastSpawnedBlockIndex() const { return lastSpawnedBlockIndex; }
  int TotalBlocksSpawned() const { return totalBlocksSpawned; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetupWorldResponse();
  void SpawnSectionResponse(Section* section);
  void CountObjects(const BlockVariable& block);
  BlockVariable* ChooseBlock();

  int32_t initialObjectMultiplier = 3;
  std::vector<Engine::Ref<BlockVariable>> initialBlockSequence;
  std::vector<PooledObjectCount> initialObjectCount;
  std::vector<Engine::Ref<BlockVariable>> blockSequence;
  int32_t blockIndex = 0;
  int32_t lastSpawnedBlockIndex = 0;
  int32_t totalBlocksSpawned = 0;
  Engine::Ref<BlockVariable> lastLaidBlock;
};

}  // namespace Zolta
