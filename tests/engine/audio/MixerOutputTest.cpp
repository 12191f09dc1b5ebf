#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "AudioFixture.h"
#include "Recording.h"
#include "support/Program.h"

namespace {

using AudioTest::AudioFixture;
using AudioTest::ScopedEnv;

// The 16-bit samples SDL's disk driver wrote so far (headerless S16LE stereo).
std::vector<int16_t> ReadSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> samples;
  unsigned char bytes[2];
  while (in.read(reinterpret_cast<char*>(bytes), 2)) samples.push_back(static_cast<int16_t>(bytes[0] | bytes[1] << 8));
  return samples;
}

int Loudest(const std::vector<int16_t>& samples) {
  int loudest = 0;
  for (int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return loudest;
}

// The mixer on SDL's disk driver, recording into a file of the test's own. The driver writes
// in real time: waits on the file are bounded by wall time, not by a spin.
class MixerOutputTest : public AudioFixture {
 protected:
  void StartRecording(Engine::AudioSettings settings = {Engine::AudioOutput::Device}) {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv target("SDL_DISKAUDIOFILE", file.c_str());
    ScopedEnv delay("SDL_DISKAUDIODELAY", nullptr);
    StartAudio(settings);
  }

  ::Test::TempDir output;
  const std::filesystem::path file = output.Path() / "out.raw";
};

TEST_F(MixerOutputTest, APlayedClipReachesTheDiskDriversOutput) {
  StartRecording();
  ASSERT_EQ(audio->BackendName(), "SDL_mixer (disk)");
  WriteBeep("audio/beep.wav", {.seconds = 0.5, .amplitude = 0.5f});
  EXPECT_EQ(Loudest(ReadSamples(file)), 0) << "sound before anything played";
  audio->Play(Clip("audio/beep.wav"), 1, false, false);

  int loudest = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (loudest < 8000 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    loudest = Loudest(ReadSamples(file));
  }
  EXPECT_GE(loudest, 8000) << "the beep (half of full scale) never reached " << file;
}

// Sign changes of the left channel per second, over the frames [from, to).
double LeftFrequency(const std::vector<int16_t>& samples, size_t from, size_t to) {
  int changes = 0;
  for (size_t f = from + 1; f < to; ++f) changes += (samples[2 * f] >= 0) != (samples[2 * (f - 1)] >= 0) ? 1 : 0;
  return changes / 2.0 / (static_cast<double>(to - from) / 44100.0);
}

TEST_F(MixerOutputTest, ALoopsPitchScalesTheFrequencyThatReachesTheOutput) {
  StartRecording();
  ASSERT_EQ(audio->BackendName(), "SDL_mixer (disk)");
  WriteBeep("audio/tone.wav", {.seconds = 0.5, .frequency = 44100, .pitch = 441, .amplitude = 0.5f});
  Engine::AudioVoice voice = audio->Play(Clip("audio/tone.wav"), 1, true, false);
  audio->SetPitch(voice, 2);
  const size_t start = ReadSamples(file).size() / 2;
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const std::vector<int16_t> samples = ReadSamples(file);
  // Skip a buffer or two: the pitch is set just after the play starts.
  const size_t from = start + 4096, to = samples.size() / 2;
  ASSERT_GT(to, from + 8820) << "less than 0.2 s of output";
  EXPECT_NEAR(LeftFrequency(samples, from, to), 882, 15);
  EXPECT_FLOAT_EQ(audio->Pitch(voice), 2);
}

// The output clock says where in the stream a play begins: clicks played at moments unrelated
// to the device's buffers each begin exactly where the clock said, to the frame.
TEST_F(MixerOutputTest, APlayBeginsWhereTheOutputClockSaid) {
  StartRecording();
  ASSERT_EQ(audio->BackendName(), "SDL_mixer (disk)");
  WriteBeep("audio/click.wav", {.seconds = 0.01, .frequency = 44100, .pitch = 2205, .amplitude = 0.5f});
  Engine::AudioClip& click = Clip("audio/click.wav");
  audio->Prepare(click);
  std::vector<double> logged;
  for (int i = 0; i < 5; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(97));
    audio->Play(click, 1, false, false);
    logged.push_back(audio->OutputSeconds());
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::vector<int16_t> samples = ReadSamples(file);
  std::vector<size_t> heard;
  for (size_t f = 0; f < samples.size() / 2; ++f)
    if (samples[2 * f] != 0 && (heard.empty() || f > heard.back() + 2205)) heard.push_back(f);
  ASSERT_EQ(heard.size(), logged.size()) << "a click missing from the output";
  // The beep's first sample is 0, so each is heard a frame after its start; the device may
  // have written a few buffers of silence before the mixer's first.
  const double lead = static_cast<double>(heard[0]) - logged[0] * 44100;
  EXPECT_GE(lead, 1);
  EXPECT_LE(lead, 4 * 1024 + 1);
  for (size_t i = 1; i < heard.size(); ++i)
    EXPECT_NEAR(static_cast<double>(heard[i]) - logged[i] * 44100, lead, 0.01) << "click " << i << " of " << heard.size();
}

// Every channel playing a clip at the effects' level (-3 dBFS) at full volume, over a music
// loop at that level too: added up plainly they would pass full scale five times over.
TEST_F(MixerOutputTest, EveryChannelPlayingLoudClipsOverTheMusicNeverReachesFullScale) {
  constexpr int Channels = 8;
  StartRecording({Engine::AudioOutput::Device, Channels, Channels});
  ASSERT_EQ(audio->BackendName(), "SDL_mixer (disk)");
  WriteBeep("audio/music.wav", {.seconds = 1, .frequency = 44100, .pitch = 220, .amplitude = 0.71f});
  WriteBeep("audio/effect.wav", {.seconds = 0.4, .frequency = 44100, .pitch = 441, .amplitude = 0.71f});
  Engine::AudioClip& effect = Clip("audio/effect.wav");
  audio->Prepare(effect);
  audio->Play(Clip("audio/music.wav"), 1, true, false, Engine::AudioGroup::Music);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int i = 1; i < Channels; ++i) audio->Play(effect, 1, false, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Listen::Recording recording(ReadSamples(file));
  ASSERT_GT(recording.Frames(), 44100u / 2) << "less than 0.5 s of output";
  EXPECT_EQ(recording.Clipped(), 0u) << "peak " << Listen::Dbfs(recording.Peak()) << " dBFS";
  EXPECT_GE(recording.Peak(), Listen::FullScale / 2) << "the effects were made quieter than they need";
}

TEST_F(MixerOutputTest, ADriverThatCannotOpenFallsBackToTheDummyDriver) {
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    StartAudio({Engine::AudioOutput::Device});
  }
  EXPECT_EQ(audio->BackendName(), "SDL_mixer (dummy)");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no-such-driver"));
  WriteBeep("audio/beep.wav", {.seconds = 5});
  EXPECT_TRUE(audio->IsPlaying(audio->Play(Clip("audio/beep.wav"), 1, false, false)));
}

// Whatever the libraries underneath print to stderr while f runs.
template <class F>
std::string StderrOf(F&& f) {
  ::Test::TempDir folder;
  const std::filesystem::path file = folder.Path() / "stderr";
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  std::FILE* capture = std::fopen(file.c_str(), "w");
  dup2(fileno(capture), STDERR_FILENO);
  f();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::fclose(capture);
  return ::Test::ReadFile(file.string());
}

// With a sound card the device opens quietly; without one ALSA must not be asked to look.
TEST_F(MixerOutputTest, OpeningTheDefaultDeviceLeavesTheConsoleToOurOwnLines) {
  std::string printed = StderrOf([this] {
    ScopedEnv driver("SDL_AUDIODRIVER", nullptr);
    StartAudio({Engine::AudioOutput::Device});
  });
  EXPECT_EQ(printed, "");
  if (audio->BackendName() == "SDL_mixer (dummy)") {
    EXPECT_EQ(log.Count("Audio: no device opens"), 1u);
  }
}

}  // namespace
