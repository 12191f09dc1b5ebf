/*
 * Restarts by handing the active scene's own build index back to the scene loader.
 */
#include "ui/ButtonTryAgain.h"

#include "engine/core/Runtime.h"

namespace Zolta {

void ButtonTryAgain::ClickMe() { Engine::SceneManager::LoadScene(Engine::SceneManager::ActiveSceneBuildIndex()); }

}  // namespace Zolta
