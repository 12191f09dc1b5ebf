// The committed clips of content/audio: the tool writes them again byte for byte, and each
// one loads in the engine and decodes to what was synthesised, with headroom kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "Catalogue.h"
#include "DecodedSound.h"
#include "Levels.h"
#include "LoopSeam.h"
#include "engine/audio/AudioClip.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path AudioFolder = fs::path(ZOLTA_SOURCE_CONTENT_DIR) / "audio";

// The names the game's sound components ask for.
std::vector<std::string> ExpectedFiles() {
  // Base names with their variant counts: click with 3 gives click_1.ogg to click_3.ogg. The
  // counts add up to 24, which makes 28 files with the four unnumbered ones.
  const std::pair<const char*, int> sets[] = {{"click", 3}, {"collect", 3}, {"jump", 3},  {"success", 2}, {"swoosh", 3},
                                              {"twinkle", 3}, {"hit", 2},   {"crash", 2}, {"typing", 3}};
  std::vector<std::string> files = {"ringtone.ogg", "engine_loop.wav", "music_call.ogg", "music_run.ogg"};
  for (const auto& [name, variants] : sets)
    for (int variant = 1; variant <= variants; ++variant) files.push_back(std::string(name) + "_" + std::to_string(variant) + ".ogg");
  std::sort(files.begin(), files.end());
  return files;
}

// A set, because directory iteration has no defined order.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) files.insert(entry.path().filename().string());
  return files;
}

// A file that cannot be opened yields an empty string, not an error.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundFiles, TheToolRewritesTheCommittedFilesByteForByte) {
  ::Test::TempDir out;
  std::string command = std::string(ZOLTA_SFX_BINARY) + " -q " + out.Path().string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::string> expected = ExpectedFiles();
  // Whole sets are compared, so a leftover file fails the test just as a lacking one does, in the
  // tool's output and in the committed folder alike.
  EXPECT_EQ(FilesIn(out.Path()), std::set<std::string>(expected.begin(), expected.end()));
  EXPECT_EQ(FilesIn(AudioFolder), std::set<std::string>(expected.begin(), expected.end()));
  uintmax_t total = 0;
  for (const std::string& file : expected) {
    std::string committed = Bytes(AudioFolder / file);
    // Without this check, two unreadable files would compare as equal.
    EXPECT_FALSE(committed.empty()) << file;
    EXPECT_TRUE(committed == Bytes(out.Path() / file)) << file << " differs from what the tool writes now";
    total += committed.size();
  }
  // The committed clips together must stay below 2 MiB.
  EXPECT_LT(total, 2u * 1024 * 1024);
}

// Runs once per clip, with the file name as parameter. The sound is synthesised on first use and
// kept for the rest of that test; GoogleTest builds a new fixture for each test, so nothing
// carries over to the next.
class CommittedSound : public ::testing::TestWithParam<std::string> {
 protected:
  const Synth::Sound& Made() {
    if (!made) made = Synth::MakeSound(GetParam());
    return *made;
  }
  fs::path File() const { return AudioFolder / GetParam(); }

 private:
  std::optional<Synth::Sound> made;
};

TEST_P(CommittedSound, LoadsInTheEngineWithTheSynthesisedLength) {
  auto clip = Engine::AudioClip::Load(File());
  EXPECT_EQ(clip->Frequency(), Synth::SampleRate);
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->Frames(), static_cast<int64_t>(Made().samples.size()));
}

// No clipping anywhere, and not much less loud than made: the encoder kept the sound.
TEST_P(CommittedSound, DecodesWithHeadroomAndItsLevel) {
  SynthTest::DecodedSound decoded = SynthTest::Decode(File());
  // A failed decode has no samples and stops here. Vorbis is lossy, so the checks below compare
  // peak and RMS levels and not single samples.
  ASSERT_EQ(decoded.samples.size(), Made().samples.size());
  EXPECT_EQ(decoded.sampleRate, Synth::SampleRate);
  EXPECT_LT(Synth::PeakDb(decoded.samples), -0.5);
  EXPECT_NEAR(Synth::RmsDb(decoded.samples), Synth::RmsDb(Made().samples), 1.0);
}

// Judges the synthesised sound itself, with 1e-6 dB allowed on the peak for rounding. A loop needs
// a smooth wrap and may start or end at any level, while a one-shot clip must begin and end near
// silence to avoid a click.
TEST_P(CommittedSound, MadeAtItsLevelAndSilentAtTheEdgesOrSeamlessWhenLooped) {
  const Synth::Sound& sound = Made();
  EXPECT_LE(Synth::PeakDb(sound.samples), Synth::EffectPeakDb + 1e-6);
  EXPECT_GT(Synth::RmsDb(sound.samples), -20.0);
  if (sound.loops) {
    EXPECT_LE(SynthTest::WrapStep(sound.samples), SynthTest::LargestStep(sound.samples));
    // The decoded wrap is held to the largest step of the synthesised loop, so steps added by
    // encoding cannot loosen the limit.
    EXPECT_LE(SynthTest::WrapStep(SynthTest::Decode(File()).samples), SynthTest::LargestStep(sound.samples));
  } else {
    // 40 dB below full scale is an amplitude of 0.01.
    const double quiet = Synth::FromDb(-40);
    EXPECT_LT(std::fabs(sound.samples.front()), quiet);
    EXPECT_LT(std::fabs(sound.samples.back()), quiet);
  }
}

// The stem serves as test name, as in click_1, because a dot is not allowed there; stems must
// therefore stay unique across extensions.
INSTANTIATE_TEST_SUITE_P(Clips, CommittedSound, ::testing::ValuesIn(ExpectedFiles()),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

// Works on freshly synthesised music, not on the files. The clips are mono, so samples divided by
// the rate give seconds.
TEST(SoundFiles, MusicLoopsLastEightToTwentySecondsAndSitUnderTheEffects) {
  for (const char* file : {"music_call.ogg", "music_run.ogg"}) {
    Synth::Sound music = Synth::MakeSound(file);
    double seconds = static_cast<double>(music.samples.size()) / Synth::SampleRate;
    EXPECT_GE(seconds, 8.0) << file;
    EXPECT_LE(seconds, 20.0) << file;
    EXPECT_NEAR(Synth::RmsDb(music.samples), Synth::MusicRmsDb, 2.0) << file;
    EXPECT_TRUE(music.loops);
  }
}

}  // namespace
