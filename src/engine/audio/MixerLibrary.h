#pragma once
// SDL_mixer, opened when a run first wants sound from a device, so a silent run (headless,
// tools) does not load it and the decoders it brings.
#include <SDL_mixer.h>

#include "engine/os/SharedLibrary.h"

namespace Engine {

#define ZOLTA_MIXER_FUNCTIONS(X)                                                                \
  X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels)                   \
  X(LoadWAV) X(FreeChunk) X(PlayChannel) X(HaltChannel) X(Pause) X(Resume) X(Playing) X(Volume) \
  X(RegisterEffect) X(UnregisterAllEffects) X(SetPostMix)

struct MixerLibrary {
  MixerLibrary();

  Os::SharedLibrary library;
#define ZOLTA_MIXER_MEMBER(name) decltype(&::Mix_##name) name = nullptr;
  ZOLTA_MIXER_FUNCTIONS(ZOLTA_MIXER_MEMBER)
#undef ZOLTA_MIXER_MEMBER
};

// The process's SDL_mixer, opened on the first call. Throws a runtime_error naming
// libSDL2_mixer-2.0.so.0 while it cannot be opened (later calls try again).
const MixerLibrary& Mixer();

}  // namespace Engine
