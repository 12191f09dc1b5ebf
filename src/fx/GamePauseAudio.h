#pragma once
// Sound stands still while the game does: a source follows the game's state into Pause and
// out of it. Sound keeps real time, so without this a paused run would go on humming.
#include "engine/audio/AudioSource.h"
#include "flow/GameState.h"

namespace Zolta {

inline void FollowGamePause(Engine::AudioSource& source, GameState state) {
  if (state == GameState::Pause) source.Pause();
  else source.UnPause();
}

}  // namespace Zolta
