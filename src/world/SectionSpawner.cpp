/*
 * Gives the streaming base the length and far end of each laid section, read from its markers, and
 * publishes new sections.
 */
#include "world/SectionSpawner.h"

#include "engine/core/SingleInstance.h"

namespace Zolta {

void SectionSpawner::Awake() {
  isInstance = Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "{} has been found. Destroying self...");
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
  // Stored before raising, so a handler calling LastSection gets the new section; a laid object
  // without a Section clears it and raises nothing.
  lastSection = laid.GetComponent<Section>();
  if (Section* section = lastSection.Get()) OnSpawnSection.Raise(section);
}

}  // namespace Zolta
