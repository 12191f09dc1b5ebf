#pragma once
// One display row of a leaderboard: a rank-and-name text and a score text, and a slide of the
// row's anchored position to a target over a duration (linear, one step per frame).
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace Zolta {

class LeaderboardRow : public Engine::Behaviour {
  ENGINE_COMPONENT(LeaderboardRow, "Zolta.LeaderboardRow")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("nameText", nameText);
    v("scoreText", scoreText);
  }

  void SetName(std::string_view value);
  void SetScore(std::string_view value);
  // The colour of both texts.
  void SetColor(const Engine::Color& color);
  // Slides the row's anchored position to target over duration seconds of game time (at once
  // when duration <= 0); a new slide replaces one still running.
  void MoveToPosition(Engine::Vector2 target, float duration);

  Engine::Text* NameText() const { return nameText.Get(); }
  Engine::Text* ScoreText() const { return scoreText.Get(); }

 private:
  Engine::Coroutine Slide(Engine::Vector2 target, float duration);

  Engine::Ref<Engine::Text> nameText;
  Engine::Ref<Engine::Text> scoreText;
  Engine::CoroutineHandle slide;
};

}  // namespace Zolta
