#pragma once
// The player's sound settings: master volume, music on/off, effects on/off. They live in the
// preference store under keys of their own, beside the player record (whose format they leave
// alone), are written to disk at every change and applied to the AudioSystem at once; the
// program applies the stored ones at start.
#include <string_view>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Event.h"

namespace Zolta {

class SoundSettings {
 public:
  static constexpr std::string_view MasterVolumeKey = "settings.masterVolume";
  static constexpr std::string_view MusicKey = "settings.music";
  static constexpr std::string_view EffectsKey = "settings.effects";
  // After every change, for the labels that show the settings.
  static inline Engine::Event<> OnChange;

  // 0..1, in whole percents; 1 when nothing is stored.
  static float MasterVolume();
  static int MasterVolumePercent();
  // Is the group heard? On when nothing is stored.
  static bool IsOn(Engine::AudioGroup group);

  static void SetMasterVolume(float volume);
  static void SetOn(Engine::AudioGroup group, bool on);
  // The stored settings to the current AudioSystem (none: nothing to do).
  static void Apply();

 private:
  static void Changed();
};

}  // namespace Zolta
