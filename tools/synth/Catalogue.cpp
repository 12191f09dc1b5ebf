#include "Catalogue.h"

#include "EffectPresets.h"
#include "EngineHum.h"
#include "Levels.h"
#include "Songs.h"

namespace Synth {
namespace {

constexpr float EffectQuality = 0.6f;
constexpr float MusicQuality = 0.2f;
constexpr double MusicDrive = 1.5;  // tames the peaks where notes and drums meet

struct EffectSet {
  const char* name;
  int variants;
  Effect (*recipe)(Random&);
};

constexpr EffectSet EffectSets[] = {
    {"click", 3, Presets::Click},   {"collect", 3, Presets::Collect}, {"jump", 3, Presets::Jump},
    {"success", 2, Presets::Success}, {"swoosh", 3, Presets::Swoosh}, {"twinkle", 3, Presets::Twinkle},
    {"hit", 2, Presets::Hit},       {"crash", 2, Presets::Crash},     {"typing", 3, Presets::Typing},
};

Sound AtEffectLevel(const std::string& file, std::vector<float> samples, bool loops) {
  SetPeak(samples, EffectPeakDb);
  return {file, std::move(samples), loops, EffectQuality};
}

Sound Variant(const EffectSet& set, int variant) {
  std::string name = std::string(set.name) + "_" + std::to_string(variant);
  Random random(Random::SeedOf(name));
  Effect effect = set.recipe(random);
  return AtEffectLevel(name + ".ogg", Render(effect, SampleRate, random.NextBits()), false);
}

Sound Music(const std::string& name, const Song& song) {
  std::vector<float> samples = RenderLoop(song, SampleRate, Random::SeedOf(name));
  Saturate(samples, MusicDrive);
  SetRms(samples, MusicRmsDb, MusicPeakDb);
  return {name + ".ogg", std::move(samples), true, MusicQuality};
}

}  // namespace

std::vector<Sound> MakeSounds() {
  std::vector<Sound> sounds;
  for (const EffectSet& set : EffectSets)
    for (int variant = 1; variant <= set.variants; ++variant) sounds.push_back(Variant(set, variant));
  sounds.push_back(AtEffectLevel("ringtone.ogg", RenderLoop(Songs::Ringtone(), SampleRate, Random::SeedOf("ringtone")), true));
  // PCM: a lossy codec blurs the loop's ends, and a second of mono is small.
  sounds.push_back(AtEffectLevel("engine_loop.wav", RenderEngineLoop(EngineHum{}, SampleRate), true));
  sounds.push_back(Music("music_call", Songs::Call()));
  sounds.push_back(Music("music_run", Songs::Run()));
  return sounds;
}

}  // namespace Synth
