#include "engine/core/Object.h"

#include <vector>

namespace Engine {
namespace {

struct SlotEntry {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 is never handed out, so a default Ref is always empty.
struct ObjectTable {
  // Room for the objects a level frees mid-run, so destroying them does not allocate.
  ObjectTable() { freeSlots.reserve(1024); }

  std::vector<SlotEntry> slots{1};
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& table = Table();
  if (table.freeSlots.empty()) {
    slot = static_cast<uint32_t>(table.slots.size());
    table.slots.emplace_back();
  } else {
    slot = table.freeSlots.back();
    table.freeSlots.pop_back();
  }
  table.slots[slot].object = this;
  generation = table.slots[slot].generation;
  ++table.live;
}

Object::~Object() {
  ObjectTable& table = Table();
  table.slots[slot].object = nullptr;
  // Generations skip 0 so that 0 keeps meaning "no object".
  if (++table.slots[slot].generation == 0) table.slots[slot].generation = 1;
  table.freeSlots.push_back(slot);
  --table.live;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  const ObjectTable& table = Table();
  if (slot >= table.slots.size()) return nullptr;
  const SlotEntry& s = table.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace Engine
