#include "world/SectionSpawner.h"

#include <fmt/format.h>

#include "world/SingleInstance.h"

namespace Zolta {

void SectionSpawner::Awake() {
  isInstance = TakeInstance(Instance, *this, Engine::LogLevel::Info,
                            fmt::format("{} has been found. Destroying self...", StaticTypeName));
  if (isInstance) StreamingSpawner::Awake();
}

void SectionSpawner::OnDestroy() {
  if (isInstance) StreamingSpawner::OnDestroy();
}

float SectionSpawner::LengthOf(PooledObject& laid) const {
  const Section* section = laid.GetComponent<Section>();
  return section ? section->GetLength() : 0.0f;
}

float SectionSpawner::FarEndZ(PooledObject& last) const {
  const Section* section = last.GetComponent<Section>();
  return section ? section->EndZ() : last.CachedTransform().Position().z;
}

void SectionSpawner::Laid(PooledObject& laid) {
  lastSection = laid.GetComponent<Section>();
  if (Section* section = lastSection.Get()) OnSpawnSection.Raise(section);
}

}  // namespace Zolta
