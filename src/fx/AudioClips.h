#pragma once
// One sound effect: interchangeable clips (a play draws one) and a volume factor.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "flow/ConfigurationAsset.h"

namespace Zolta {

class AudioClips : public ConfigurationAsset {
  ENGINE_ASSET(AudioClips, "Zolta.AudioClips")
 public:
  template <class V>
  void Reflect(V& v) {
    v("volume", volume);
    v("clips", clips);
  }

  float volume = 1;
  std::vector<Engine::Ref<Engine::AudioClip>> clips;
};

}  // namespace Zolta
