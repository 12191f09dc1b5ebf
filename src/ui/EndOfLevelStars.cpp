/*
 * Compares the run's score with the leaderboard on state entry and gives three star images their
 * lit or unlit sprite. The conditions are nested, so stars light from the first to the third
 * without gaps.
 */
#include "ui/EndOfLevelStars.h"

#include "progress/Leaderboard.h"

namespace Zolta {

namespace {
void ShowStar(const Engine::Ref<Engine::Image>& star, bool lit, const Engine::Ref<Engine::Sprite>& active,
              const Engine::Ref<Engine::Sprite>& inactive) {
  if (Engine::Image* image = star.Get()) image->sprite = lit ? active.Get() : inactive.Get();
}
}  // namespace

void EndOfLevelStars::EnterActiveState() {
  Leaderboard* leaderboard = Leaderboard::Instance.Get();
  bool qualifies = false;
  bool almost = false;
  if (leaderboard && score) {
    leaderboard->Initialise();
    qualifies = leaderboard->QualifiesForLeaderboard(score->Value());
    // A qualifying score counts as almost too, so star two cannot stay dark beside a lit star
    // three.
    almost = qualifies || leaderboard->AlmostQualifiesForLeaderboard(score->Value());
  }
  // Lit even without a leaderboard or score; the other two then show their inactive sprites.
  ShowStar(starOne, true, activeStarOne, inactiveStarOne);
  ShowStar(starTwo, almost, activeStarTwo, inactiveStarTwo);
  ShowStar(starThree, qualifies, activeStarThree, inactiveStarThree);
}

}  // namespace Zolta
