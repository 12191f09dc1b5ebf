#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
// GCC 12's optimiser reads libstdc++'s own regex state as maybe uninitialised (a false warning
// in the library, not in this file).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioFixture.h"
#include "engine/audio/AudioTestFiles.h"
#include "support/EngineFixture.h"
#include "support/Program.h"
#include "Onsets.h"
#include "Recording.h"
#include "Report.h"
#include "RunLog.h"

namespace {

namespace fs = std::filesystem;
// The content folder to play: the source one when all its sound files are there, else a copy
// in which WAV beeps stand in for the missing ones (music and engine quiet and long, effects
// short and loud), so what is timed is the game's wiring, not the sounds themselves.
fs::path PlayableContent(const ::Test::TempDir& dir) {
  const fs::path source = fs::path(ZOLTA_SOURCE_DIR) / "content";
  const fs::path copy = dir.Path() / "content";
  fs::copy(source, copy, fs::copy_options::recursive);
  const std::regex clip(R"rx("audio/([a-z_0-9]+)\.ogg")rx");
  std::set<std::string> missing;
  for (const auto& entry : fs::recursive_directory_iterator(copy)) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = ::Test::ReadFile(entry.path().string());
    std::string replaced;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), clip), end; it != end; ++it) {
      const std::string name = (*it)[1];
      const bool stands = !fs::exists(source / "audio" / (name + ".ogg"));
      replaced.append(last, (*it)[0].first).append(stands ? "\"audio/" + name + ".wav\"" : it->str());
      last = (*it)[0].second;
      if (stands) missing.insert(name);
    }
    replaced.append(last, text.cend());
    std::ofstream(entry.path()) << replaced;
  }
  for (const std::string& name : missing) {
    const bool background = name.starts_with("music") || name == "engine_loop";
    AudioTest::Beep beep = background ? AudioTest::Beep{.seconds = 2, .frequency = 44100, .pitch = 220, .amplitude = 0.1f}
                                      : AudioTest::Beep{.seconds = 0.15, .frequency = 44100, .pitch = 880, .amplitude = 0.6f};
    AudioTest::WriteBeep(copy / "audio" / (name + ".wav"), beep);
  }
  return copy;
}

// The collect set at volume 0: the pickups still play (and log) it, and nothing is heard.
void MuteCollect(const fs::path& content) {
  const fs::path set = content / "assets" / "audio" / "collect.json";
  const std::string text = ::Test::ReadFile(set.string());
  const std::regex volume(R"rx("volume": *[0-9.]+)rx");
  ASSERT_TRUE(std::regex_search(text, volume)) << set;
  std::ofstream(set) << std::regex_replace(text, volume, "\"volume\": 0");
}

struct RecordedRun {
  Listen::Recording recording{{}};
  Listen::RunLog log;
};

// A scripted Level 1 run through SDL's disk driver, which writes the mixed output in real
// time (the window is offscreen).
RecordedRun RecordLevelRun(const ::Test::TempDir& dir, const fs::path& content) {
  const fs::path recording = dir.Path() / "out.raw";
  const fs::path logFile = dir.Path() / "run.log";
  ::Test::ProgramResult result;
  {
    AudioTest::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    AudioTest::ScopedEnv target("SDL_DISKAUDIOFILE", recording.c_str());
    AudioTest::ScopedEnv delay("SDL_DISKAUDIODELAY", nullptr);
    result = ::Test::RunProgram("--content " + content.string() + " --scene Level1 --autopilot --seconds 12 --verbose --data-dir " +
                                (dir.Path() / "data").string() + " --log-file " + logFile.string());
  }
  EXPECT_EQ(result.status, 0) << result.err;
  return {Listen::Recording::Read(recording), Listen::ReadRunLog(::Test::ReadFile(logFile.string()))};
}

// The pickups' sounds that start clear of the one before, each with or without its onset.
std::vector<Listen::Heard> ClearPickups(const RecordedRun& run, double offset) {
  std::vector<Listen::Heard> pickups;
  for (const Listen::Heard& h : Listen::HearPlays(run.recording, run.log, offset, Listen::OnsetTolerance, Listen::Clearance))
    if (h.play->set == "collect" && h.clear) pickups.push_back(h);
  return pickups;
}

std::string Timeline(const Listen::RunLog& log) {
  std::string text;
  for (const Listen::Played& p : log.played) text += p.clip + " at output " + std::to_string(p.output) + " s\n";
  return text;
}

TEST(SoundProgramTest, ALevelRunIsSilentUntilItsStartThenCarriesTheMusicAndEachPickupsSound) {
  ::Test::TempDir dir;
  const RecordedRun run = RecordLevelRun(dir, PlayableContent(dir));
  ASSERT_GE(run.log.played.size(), 2u);
  EXPECT_EQ(run.log.played[0].clip, "engine_loop") << "the engine starts first, with the run";
  EXPECT_EQ(run.log.played[1].clip, "music_run") << "then the run's music";

  // The log's output positions count the frames the mixer made; the recording is those frames,
  // after at most a few buffers of silence the device wrote before the mixer's first.
  const std::optional<double> offset = Listen::Alignment(run.recording, run.log);
  ASSERT_TRUE(offset) << "the whole recording is silent";
  EXPECT_GE(*offset, 0) << "sound before the start";
  EXPECT_LT(*offset, 0.1 * Listen::Rate) << "the start heard late";

  const size_t first = run.recording.FirstSound(64), window = static_cast<size_t>(Listen::Rate / 2);
  for (size_t from = first; from + window < run.recording.Frames(); from += window)
    EXPECT_GT(run.recording.Rms(from, window), 200) << "no music at " << static_cast<double>(from) / Listen::Rate << " s";

  const std::vector<Listen::Heard> pickups = ClearPickups(run, *offset);
  ASSERT_FALSE(pickups.empty()) << "no pickup sound clear of the others in the run:\n" << Timeline(run.log);
  for (const Listen::Heard& h : pickups)
    EXPECT_TRUE(h.onset) << h.play->clip << " at output " << h.play->output << " s: no onset within "
                         << Listen::OnsetTolerance * 1000 << " ms of its position";
}

// The onset check hears the pickup's own sound, not the music or another effect near it.
TEST(SoundProgramTest, APickupWhoseSoundIsMutedHasNoOnset) {
  ::Test::TempDir dir;
  const fs::path content = PlayableContent(dir);
  MuteCollect(content);
  const RecordedRun run = RecordLevelRun(dir, content);
  const std::optional<double> offset = Listen::Alignment(run.recording, run.log);
  ASSERT_TRUE(offset) << "the whole recording is silent";
  const std::vector<Listen::Heard> pickups = ClearPickups(run, *offset);
  ASSERT_FALSE(pickups.empty()) << "no pickup sound clear of the others in the run:\n" << Timeline(run.log);
  for (const Listen::Heard& h : pickups) EXPECT_FALSE(h.onset) << h.play->clip << " heard at volume 0";
}

}  // namespace
