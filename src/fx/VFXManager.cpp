/*
 * Shows effects by moving and activating one scene object per type. Awake builds the lookup from
 * the configured entries, and PlayVFX reads it. At world setup the entries are walked again to
 * make short-lived copies, which leave the reused objects themselves untouched.
 */
#include "fx/VFXManager.h"

#include <fmt/format.h>

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SingleInstance.h"
#include "flow/GameManager.h"

namespace Zolta {

void VFXManager::Awake() {
  isInstance = Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "More than one vfxmanager found. Destroying self...");
  if (!isInstance) return;
  for (const VFXEntry& entry : vfxEntries) {
    // Without this check the assignment below would overwrite the first entry with the later one.
    if (vfxDict.count(entry.type)) {
      Engine::Log::Error(fmt::format("VFX type: {} has more than one entry; the first is used", Engine::EnumName(entry.type)), this);
      continue;
    }
    vfxDict[entry.type] = entry.effectObject;
  }
  GameManager::OnSetupWorld.Subscribe<&VFXManager::SetupWorldResponse>(this);
}

void VFXManager::OnDestroy() {
  if (isInstance) GameManager::OnSetupWorld.Unsubscribe<&VFXManager::SetupWorldResponse>(this);
}

void VFXManager::PlayVFX(VFXType type, const Engine::Vector3& position) {
  auto it = vfxDict.find(type);
  Engine::GameObject* effect = it == vfxDict.end() ? nullptr : it->second.Get();
  if (!effect) {
    Engine::Log::Warning(fmt::format("VFX type: {} not found!", Engine::EnumName(type)), this);
    return;
  }
  // A request at (0, 0, 10) shows at (0, 1, 12). A second request for a type still showing moves
  // that same object.
  effect->transform().SetPosition(position + Offset);
  effect->SetActive(true);
}

void VFXManager::SetupWorldResponse() {
  // Copies made and dropped at setup, so the first real effect of a run costs nothing new.
  for (const VFXEntry& entry : vfxEntries) {
    Engine::GameObject* effect = entry.effectObject.Get();
    if (!effect) continue;
    // The delay keeps each copy alive for WarmUpSeconds before it is destroyed.
    for (int i = 0; i < WarmUpCopies; ++i) Engine::Destroy(Engine::Instantiate(*effect), WarmUpSeconds);
  }
}

}  // namespace Zolta
