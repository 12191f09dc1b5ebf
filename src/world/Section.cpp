/*
 * SetBlock goes through a block's entries, and LayObject takes one pooled object for each, places
 * it, passes on the lane and notifies its subscribers. The section must already be in its final
 * position, because the objects are not parented to it and would not follow a later move.
 */
#include "world/Section.h"

#include "engine/core/GameObject.h"
#include "vehicles/DummyVehicleInput.h"
#include "world/ObjectPool.h"
#include "world/SectionObject.h"

namespace Zolta {

float Section::GetLength() const {
  const Engine::Transform* start = sectionStart.Get();
  const Engine::Transform* end = sectionEnd.Get();
  return start && end ? end->Position().z - start->Position().z : 0.0f;
}

float Section::EndZ() const {
  const Engine::Transform* end = sectionEnd.Get();
  return end ? end->Position().z : transform().Position().z;
}

void Section::SetBlock(BlockVariable* block) {
  blockVariable = block;
  if (!block) return;
  for (const SectionObjectData& data : block->GetValue()) LayObject(data);
}

void Section::LayObject(const SectionObjectData& data) const {
  ObjectPool* pool = ObjectPool::Instance.Get();
  PooledObject* pooled = pool ? pool->GetPooledObject(data.PooledObjectVariable.Get()) : nullptr;
  if (!pooled) return;
  Engine::Transform& placement = pooled->CachedTransform();
  // Only the section's position is added, not its rotation or scale: a section at z 200 and an
  // entry at local z 15 give z 215.
  placement.SetPositionAndRotation(transform().Position() + data.LocalPosition, data.Rotation);
  placement.SetLocalScale(data.Scale);
  if (SectionObject* sectionObject = pooled->GetComponent<SectionObject>()) sectionObject->SetLane(data.Lane);
  if (DummyVehicleInput* traffic = pooled->GetComponent<DummyVehicleInput>()) traffic->SetLane(data.Lane);
  // Subscribers act here, so position, scale and lane have to be set first.
  pooled->EnableMe();
  pooled->CachedGameObject().SetActive(true);
}

}  // namespace Zolta
