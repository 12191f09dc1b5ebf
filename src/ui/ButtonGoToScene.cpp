/*
 * Resolves the configured reference to a scene name at each click and loads by that name.
 */
#include "ui/ButtonGoToScene.h"

#include "engine/core/Runtime.h"

namespace Zolta {

void ButtonGoToScene::ClickMe() { Engine::SceneManager::LoadScene(mainMenuScene.SceneName()); }

}  // namespace Zolta
