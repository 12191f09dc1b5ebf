/*
 * Follows the game manager to its registry and on to the current level; if any of them is missing,
 * no title is set.
 */
#include "ui/hud/LevelTitleText.h"

#include "flow/GameManager.h"

namespace Zolta {

void LevelTitleText::Awake() {
  TextBase::Awake();
  GameManager* manager = GameManager::Instance.Get();
  Registry* registry = manager ? manager->GetRegistry() : nullptr;
  if (const LevelData* level = registry ? registry->GetCurrentLevelData() : nullptr) SetText(level->Name);
}

}  // namespace Zolta
