#pragma once
// The tunes the tool composes: the ringtone and the two music loops.
#include "Music.h"

namespace Synth::Songs {

Song Ringtone();
Song Call();  // calm, under the intro's phone call
Song Run();   // driving, under a level

}  // namespace Synth::Songs
