#pragma once
// Gives its object's mesh holder one of several model variants, picked at creation. The pick
// draws from a generator of its own, seeded once per process, so scenery never shifts the
// run's seeded gameplay sequence (the same seed still gives the same traffic and pickups).
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Zolta {

class RandomMeshPicker : public Engine::Behaviour {
  ENGINE_COMPONENT(RandomMeshPicker, "Zolta.RandomMeshPicker")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("meshes", meshes);
    v("meshFilter", meshFilter);
  }

  std::vector<Engine::Ref<Engine::Mesh>> meshes;  // must not be empty
  Engine::Ref<Engine::MeshFilter> meshFilter;

 protected:
  void Awake() override;
};

}  // namespace Zolta
