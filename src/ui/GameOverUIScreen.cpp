/*
 * Subscribes to the static game-over event for the component's lifetime and maps the reason to a
 * title and sprite pair, which ShowTitle applies.
 */
#include "ui/GameOverUIScreen.h"

#include "flow/GameManager.h"

namespace Zolta {

void GameOverUIScreen::Awake() { GameManager::OnGameOver.Subscribe<&GameOverUIScreen::GameOverResponse>(this); }

void GameOverUIScreen::OnDestroy() { GameManager::OnGameOver.Unsubscribe<&GameOverUIScreen::GameOverResponse>(this); }

void GameOverUIScreen::GameOverResponse(GameOverReason gameOverReason) {
  if (gameOverReason == GameOverReason::TimeUp) ShowTitle("time up", timeUpSprite.Get());
  else if (gameOverReason == GameOverReason::PlayerDeath) ShowTitle("game\nover", gameOverSprite.Get());
}

// Text and image are each optional: a missing one is skipped and the other still updates. A null
// picture replaces whatever sprite the image had.
void GameOverUIScreen::ShowTitle(const char* title, Engine::Sprite* picture) {
  if (Engine::Text* text = titleText.Get()) text->text.assign(title);
  if (Engine::Image* image = titleImage.Get()) image->sprite = picture;
}

}  // namespace Zolta
