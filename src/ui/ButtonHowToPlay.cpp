/*
 * Reads the tutorial scene from the registry at click time; with no registry set, the click logs
 * an error and loads nothing.
 */
#include "ui/ButtonHowToPlay.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Zolta {

void ButtonHowToPlay::ClickMe() {
  if (!registry) {
    Engine::Log::Error("ButtonHowToPlay has no registry", this);
    return;
  }
  Engine::SceneManager::LoadScene(registry->TutorialScene().SceneName());
}

}  // namespace Zolta
