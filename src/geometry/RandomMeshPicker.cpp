/*
 * Picks a random mesh on Awake for the configured mesh filter, or for the one on its own object if
 * none is configured.
 */
#include "geometry/RandomMeshPicker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"

namespace Zolta {
namespace {

// Created on the first call and shared by every picker, so the order in which they awake decides
// which gets which draw.
Engine::RandomStream& SceneryRandom() {
  static Engine::RandomStream sequence(0x5ce7e);
  return sequence;
}

}  // namespace

void RandomMeshPicker::Awake() {
  if (!meshFilter) meshFilter = GetComponent<Engine::MeshFilter>();
  Engine::MeshFilter* holder = meshFilter.Get();
  if (!holder) return;
  if (meshes.empty()) {
    Engine::Log::Warning(gameObject().Name() + ": no meshes to pick from", this);
    return;
  }
  holder->SetMesh(meshes[SceneryRandom().Range(0, static_cast<int>(meshes.size()))].Get());
}

}  // namespace Zolta
