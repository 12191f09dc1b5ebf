/*
 * Fills in one leaderboard row's texts and moves the row, at once or as a coroutine that runs over
 * several frames. The slide handle remembers the running coroutine, so a later move can stop it
 * first.
 */
#include "progress/LeaderboardRow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Zolta {

void LeaderboardRow::SetName(std::string_view value) {
  if (Engine::Text* text = nameText.Get()) text->text = value;
}

void LeaderboardRow::SetScore(std::string_view value) {
  if (Engine::Text* text = scoreText.Get()) text->text = value;
}

void LeaderboardRow::SetColor(const Engine::Color& color) {
  if (Engine::Text* text = nameText.Get()) text->color = color;
  if (Engine::Text* text = scoreText.Get()) text->color = color;
}

void LeaderboardRow::MoveToPosition(Engine::Vector2 target, float duration) {
  Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
  if (!rect) {
    Engine::Log::Warning("LeaderboardRow has no rectangle to move", this);
    return;
  }
  // Stopped before the duration check, because a slide still running would overwrite a position
  // set at once below.
  StopCoroutine(slide);
  if (duration <= 0) {
    rect->anchoredPosition = target;
    return;
  }
  slide = StartCoroutine(Slide(target, duration));
}

Engine::Coroutine LeaderboardRow::Slide(Engine::Vector2 target, float duration) {
  Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
  const Engine::Vector2 start = rect->anchoredPosition;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Engine::Time::DeltaTime();
    // The last frame can overshoot, so t is held at 1; 0.125 s into a 0.5 s slide gives 0.25.
    float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    rect->anchoredPosition = start + (target - start) * t;
    co_await Engine::NextFrame();
  }
  rect->anchoredPosition = target;
}

}  // namespace Zolta
