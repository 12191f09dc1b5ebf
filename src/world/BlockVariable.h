#pragma once
// A block layout: the objects laid on one road section, by kind, lane and placement.
#include <vector>

#include "engine/core/Math.h"
#include "flow/ConfigurationAsset.h"
#include "flow/Enums.h"
#include "world/ObjectPool.h"

namespace Zolta {

// One object of a block. The offset is from the section's origin along world axes.
struct SectionObjectData {
  Engine::Ref<Zolta::PooledObjectVariable> PooledObjectVariable;
  Zolta::Lane Lane = Zolta::Lane::None;
  Engine::Vector3 LocalPosition{0.0f};
  Engine::Quaternion Rotation{1, 0, 0, 0};
  Engine::Vector3 Scale{1.0f};

  template <class V>
  void Reflect(V& v) {
    v("PooledObjectVariable", PooledObjectVariable);
    v("Lane", Lane);
    v("LocalPosition", LocalPosition);
    v("Rotation", Rotation);
    v("Scale", Scale);
  }
};

class BlockVariable : public ConfigurationAsset {
  ENGINE_ASSET(BlockVariable, "Zolta.BlockVariable")
 public:
  template <class V>
  void Reflect(V& v) {
    v("objects", objects);
  }

  // In laying order.
  const std::vector<SectionObjectData>& GetValue() const { return objects; }
  void SetValue(std::vector<SectionObjectData> value) { objects = std::move(value); }

 private:
  std::vector<SectionObjectData> objects;
};

}  // namespace Zolta
