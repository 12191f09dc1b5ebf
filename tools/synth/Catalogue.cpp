/*
 * Maps each clip's file name to a deferred function that synthesises it. Effects pass through
 * Variant and songs through Music, and both set the level last, after any saturation. Seeds come
 * from the clip's own name, not from a shared generator, so a clip does not depend on which others
 * were made before it.
 */
#include "Catalogue.h"

#include <stdexcept>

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
  double drive = 0;  // Saturate's drive, 0 for none: a noise burst's peaks stand far above its body
};

// Swoosh alone has a drive; the other sets skip Saturate.
constexpr EffectSet EffectSets[] = {
    {"click", 3, Presets::Click},   {"collect", 3, Presets::Collect}, {"jump", 3, Presets::Jump},
    {"success", 2, Presets::Success}, {"swoosh", 3, Presets::Swoosh, 3}, {"twinkle", 3, Presets::Twinkle},
    {"hit", 2, Presets::Hit},       {"crash", 2, Presets::Crash},     {"typing", 3, Presets::Typing},
};

Sound AtEffectLevel(const std::string& file, std::vector<float> samples, bool loops) {
  SetPeak(samples, EffectPeakDb);
  return {file, std::move(samples), loops, EffectQuality};
}

Sound Variant(const EffectSet& set, int variant) {
  std::string name = std::string(set.name) + "_" + std::to_string(variant);
  // The name is the seed, "click_2" for the second click, so renaming a set changes how its
  // variants sound.
  Random random(Random::SeedOf(name));
  Effect effect = set.recipe(random);
  // The noise seed is drawn after the recipe's own draws, so one draw more or less in a preset
  // changes it too.
  std::vector<float> samples = Render(effect, SampleRate, random.NextBits());
  // Saturation alters the peak, so it must come before AtEffectLevel.
  if (set.drive > 0) Saturate(samples, set.drive);
  return AtEffectLevel(name + ".ogg", std::move(samples), false);
}

Sound Music(const std::string& name, const Song& song) {
  std::vector<float> samples = RenderLoop(song, SampleRate, Random::SeedOf(name));
  Saturate(samples, MusicDrive);
  // Measured on the saturated samples, whose loudness and peaks are no longer those of the
  // rendered song.
  SetRms(samples, MusicRmsDb, MusicPeakDb);
  return {name + ".ogg", std::move(samples), true, MusicQuality};
}

}  // namespace

std::vector<Recipe> Recipes() {
  std::vector<Recipe> recipes;
  // The lambda may hold set by reference because the table is static, but needs its own copy of
  // variant, which changes and ends with the loop.
  for (const EffectSet& set : EffectSets)
    for (int variant = 1; variant <= set.variants; ++variant)
      recipes.push_back({std::string(set.name) + "_" + std::to_string(variant) + ".ogg", [&set, variant] { return Variant(set, variant); }});
  recipes.push_back({"ringtone.ogg", [] {
                       return AtEffectLevel("ringtone.ogg", RenderLoop(Songs::Ringtone(), SampleRate, Random::SeedOf("ringtone")), true);
                     }});
  // PCM: a lossy codec blurs the loop's ends, and a second of mono is small.
  recipes.push_back({"engine_loop.wav", [] { return AtEffectLevel("engine_loop.wav", RenderEngineLoop(EngineHum{}, SampleRate), true); }});
  recipes.push_back({"music_call.ogg", [] { return Music("music_call", Songs::Call()); }});
  recipes.push_back({"music_run.ogg", [] { return Music("music_run", Songs::Run()); }});
  return recipes;
}

// Builds the whole list on each call, yet synthesises only the match, since make runs for that
// entry alone.
Sound MakeSound(std::string_view file) {
  for (const Recipe& recipe : Recipes())
    if (recipe.file == file) return recipe.make();
  throw std::out_of_range("no sound makes " + std::string(file));
}

}  // namespace Synth
