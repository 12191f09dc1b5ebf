/*
 * Binds each function on the header's list to its Mix_ symbol, in one instance that callers share.
 */
#include "engine/audio/MixerLibrary.h"

namespace Engine {

MixerLibrary::MixerLibrary() : library("libSDL2_mixer-2.0.so.0", "sound") {
#define ZOLTA_MIXER_BIND(name) library.Bind(name, "Mix_" #name);
  ZOLTA_MIXER_FUNCTIONS(ZOLTA_MIXER_BIND)
#undef ZOLTA_MIXER_BIND
}

const MixerLibrary& Mixer() { return Os::OpenOnce<MixerLibrary>(); }

}  // namespace Engine
