#pragma once
// The effects of the game, each a recipe whose details (pitch, slide, lengths) the random
// generator varies, so the variants of one set sound alike but not the same.
#include "Effect.h"
#include "Random.h"

namespace Synth::Presets {

Effect Click(Random& random);
Effect Collect(Random& random);
Effect Jump(Random& random);
Effect Success(Random& random);
Effect Swoosh(Random& random);
Effect Twinkle(Random& random);
Effect Hit(Random& random);
Effect Crash(Random& random);
Effect Typing(Random& random);

}  // namespace Synth::Presets
