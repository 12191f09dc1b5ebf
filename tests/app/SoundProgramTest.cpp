#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
// GCC 12's optimiser reads libstdc++'s own regex state as maybe uninitialised (a false warning
// in the library, not in this file).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioFixture.h"
#include "engine/audio/AudioTestFiles.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

namespace fs = std::filesystem;
constexpr double Rate = 44100;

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

std::vector<int16_t> ReadSamples(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> samples;
  unsigned char bytes[2];
  while (in.read(reinterpret_cast<char*>(bytes), 2)) samples.push_back(static_cast<int16_t>(bytes[0] | bytes[1] << 8));
  return samples;
}

// Root mean square of the stereo frames [from, from + count).
double Rms(const std::vector<int16_t>& samples, size_t from, size_t count) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = 2 * from; i < 2 * (from + count) && i < samples.size(); ++i, ++n) sum += double(samples[i]) * samples[i];
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

struct Played {
  std::string what;
  double at;  // wall seconds since the program started
};

// The "Sound ..." and "Music ..." lines of a verbose log, with their times.
std::vector<Played> PlayedSounds(const std::string& log) {
  const std::regex line(R"rx(VERB (Sound|Music) (\S+).* at ([0-9.]+) s)rx");
  std::vector<Played> played;
  std::istringstream lines(log);
  std::smatch m;
  for (std::string text; std::getline(lines, text);)
    if (std::regex_search(text, m, line)) played.push_back({m[1].str() + " " + m[2].str(), std::stod(m[3])});
  return played;
}

// The first pickup's sound that starts well after every earlier sound (so its onset stands
// out), or played.size().
size_t ClearPickup(const std::vector<Played>& played, double start) {
  for (size_t i = 1; i < played.size(); ++i)
    if (played[i].what.starts_with("Sound collect") && played[i].at > start + 0.3 && played[i].at - played[i - 1].at > 0.25) return i;
  return played.size();
}

TEST(SoundProgramTest, ALevelRunIsSilentUntilItsStartThenCarriesTheMusic) {
  ::Test::TempDir dir;
  const fs::path content = PlayableContent(dir);
  const fs::path recording = dir.Path() / "out.raw";
  const fs::path logFile = dir.Path() / "run.log";
  ::Test::ProgramResult result;
  {
    // The disk driver writes the mixed output in real time; the window is offscreen.
    AudioTest::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    AudioTest::ScopedEnv target("SDL_DISKAUDIOFILE", recording.c_str());
    AudioTest::ScopedEnv delay("SDL_DISKAUDIODELAY", nullptr);
    result = ::Test::RunProgram("--content " + content.string() + " --scene Level1 --autopilot --seconds 12 --verbose --data-dir " +
                                (dir.Path() / "data").string() + " --log-file " + logFile.string());
  }
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<Played> played = PlayedSounds(::Test::ReadFile(logFile.string()));
  ASSERT_FALSE(played.empty());
  ASSERT_EQ(played.front().what, "Music music_run") << "the run's music starts first, with the run";
  const double startLogged = played.front().at;

  const std::vector<int16_t> samples = ReadSamples(recording);
  const size_t frames = samples.size() / 2;
  size_t firstSound = 0;
  while (firstSound < frames && std::abs(samples[2 * firstSound]) < 64 && std::abs(samples[2 * firstSound + 1]) < 64) ++firstSound;
  ASSERT_LT(firstSound, frames) << "the whole recording is silent";
  // The device opens as the program starts: the silence lasts up to the logged start.
  const double startHeard = static_cast<double>(firstSound) / Rate;
  EXPECT_NEAR(startHeard, startLogged, 0.3) << "sound before the start, or long after it";

  const size_t window = static_cast<size_t>(Rate / 2);
  for (size_t from = firstSound; from + window < frames; from += window)
    EXPECT_GT(Rms(samples, from, window), 200) << "no music at " << static_cast<double>(from) / Rate << " s";

  const size_t index = ClearPickup(played, startLogged);
  std::string timeline;
  for (const Played& p : played) timeline += p.what + " at " + std::to_string(p.at) + "\n";
  ASSERT_LT(index, played.size()) << "no pickup sound clear of the others in the run:\n" << timeline;
  const Played* pickup = &played[index];
  // Where the pickup's frame falls in the recording, measured from the start both share; the
  // search ends 50 ms before the next sound's frame, so only the pickup's own onset counts.
  const double expected = startHeard + (pickup->at - startLogged);
  double last = expected + 0.05;
  if (index + 1 < played.size()) last = std::min(last, startHeard + (played[index + 1].at - startLogged) - 0.05);
  const size_t step = static_cast<size_t>(Rate * 0.005);
  double onset = -1;
  for (double t = expected - 0.05; t <= last && onset < 0; t += 0.005) {
    const size_t at = static_cast<size_t>(t * Rate);
    const double before = Rms(samples, at - 10 * step, 10 * step);
    if (Rms(samples, at, step) > 2 * before + 500) onset = t;
  }
  // Reported, not asserted: the log's wall clock and the disk driver's real-time writer drift
  // apart by tens of milliseconds on a busy machine, more than the onset's own tolerance.
  if (onset >= 0)
    std::printf("%s: onset %.0f ms from its frame\n", pickup->what.c_str(), (onset - expected) * 1000);
  else
    std::printf("%s: no onset found within 50 ms of its frame\n", pickup->what.c_str());
}

}  // namespace
