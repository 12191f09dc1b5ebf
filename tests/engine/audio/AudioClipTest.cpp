/*
 * Checks what a clip learns from its WAV or Ogg Vorbis file and how unusable files are reported.
 * The tests write small generated files into the content folder and load them through the asset
 * system, which hands back the same clip for the same path. Parameter tables cover the formats and
 * the faults, and a last test sends a bad file through a scene load.
 */
#include <gtest/gtest.h>

#include <string>

#include "AudioFixture.h"
#include "engine/content/ContentError.h"

namespace {

using AudioTest::AudioFixture;
using Engine::AudioClip;

class AudioClipTest : public AudioFixture {
 protected:
  // Error messages name files in this form, so the tests compare against it and not against the
  // path they passed in.
  std::string DisplayPath(const std::string& path) const { return assets->Assets().DisplayPath(path); }
};

struct LengthCase {
  int frequency;
  int channels;
  double seconds;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class WavLengthTest : public AudioClipTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(WavLengthTest, LengthAndFormatComeFromTheHeader) {
  const LengthCase& c = GetParam();
  WriteBeep("audio/tone.wav", {.seconds = c.seconds, .frequency = c.frequency, .channels = c.channels});
  AudioClip& clip = Clip("audio/tone.wav");
  // A WAV holds whole frames, so the length may differ from the requested seconds by up to one
  // frame, 1/22050 s in the first case.
  EXPECT_NEAR(clip.Length(), c.seconds, 1.0 / c.frequency);
  EXPECT_EQ(clip.Frequency(), c.frequency);
  EXPECT_EQ(clip.Channels(), c.channels);
}

INSTANTIATE_TEST_SUITE_P(Formats, WavLengthTest,
                         ::testing::Values(LengthCase{22050, 1, 0.5}, LengthCase{44100, 2, 1.25},
                                           LengthCase{8000, 1, 0.1}));

struct OggLengthCase {
  size_t lastPacketBytes;  // past a few kilobytes the last page starts far from the end
  int frequency;
  int channels;
  int64_t frames;
};

class OggLengthTest : public AudioClipTest, public ::testing::WithParamInterface<OggLengthCase> {};

// A Vorbis granule position counts frames, so the length needs no decoding: 72000 frames at 48000
// Hz are 1.5 s.
TEST_P(OggLengthTest, LengthIsTheLastGranuleOverTheRate) {
  const OggLengthCase& c = GetParam();
  content.Write("audio/music.ogg", AudioTest::OggVorbis(c.frequency, c.channels, c.frames, "vorbis", c.lastPacketBytes));
  AudioClip& clip = Clip("audio/music.ogg");
  EXPECT_EQ(clip.Frames(), c.frames);
  EXPECT_DOUBLE_EQ(clip.Length(), static_cast<double>(c.frames) / c.frequency);
  EXPECT_EQ(clip.Frequency(), c.frequency);
  EXPECT_EQ(clip.Channels(), c.channels);
}

// The last packet grows from 100 to 65000 bytes, close to the 65025 that one Ogg page can carry,
// so the search for the last page has to reach further back each time.
INSTANTIATE_TEST_SUITE_P(LastPages, OggLengthTest,
                         ::testing::Values(OggLengthCase{100, 48000, 2, 72000}, OggLengthCase{4000, 44100, 1, 44100},
                                           OggLengthCase{20000, 22050, 2, 11025},
                                           OggLengthCase{65000, 48000, 1, 96000}));

TEST_F(AudioClipTest, OnePathIsOneClipNamedAfterItsFile) {
  WriteBeep("audio/coin.wav");
  AudioClip& clip = Clip("audio/coin.wav");
  // Comparing addresses shows that the second load gave the same object, not an equal copy.
  EXPECT_EQ(&Clip("audio/coin.wav"), &clip);
  EXPECT_EQ(clip.Name(), "coin");
  EXPECT_EQ(clip.File(), content.Path() / "audio/coin.wav");
}

struct BadFileCase {
  const char* path;
  std::string bytes;  // empty: the file is not written
  const char* error;
};

class BadAudioFileTest : public AudioClipTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadAudioFileTest, IsAContentErrorNamingTheFile) {
  const BadFileCase& c = GetParam();
  if (!c.bytes.empty()) content.Write(c.path, c.bytes);
  try {
    Clip(c.path);
    // FAIL returns from the test and throws nothing, so the handler below sees only errors from
    // the load.
    FAIL() << "no error for " << c.path;
  } catch (const Engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(DisplayPath(c.path)), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
  }
}

// Each row breaks one thing and expects its own message. The cut file keeps its first 36 bytes,
// which are the RIFF header (12) and the format chunk (24), so it ends just where the samples'
// chunk would start.
INSTANTIATE_TEST_SUITE_P(
    Files, BadAudioFileTest,
    ::testing::Values(BadFileCase{"audio/missing.wav", "", "not found"},
                      BadFileCase{"audio/text.wav", "just some text", "not a WAV file"},
                      BadFileCase{"audio/adpcm.wav", AudioTest::WavWithEncoding(2, 64), "unsupported WAV encoding 2"},
                      BadFileCase{"audio/silent.wav", AudioTest::WavWithEncoding(1, 0), "holds no samples"},
                      BadFileCase{"audio/cut.wav", AudioTest::WavWithEncoding(1, 64).substr(0, 36), "no \"data\" chunk"},
                      BadFileCase{"audio/text.ogg", "just some text", "not an Ogg file"},
                      BadFileCase{"audio/opus.ogg", AudioTest::OggVorbis(48000, 2, 960, "OpusHe"), "not an Ogg Vorbis"},
                      BadFileCase{"audio/empty.ogg", AudioTest::OggVorbis(48000, 2, 0), "holds no samples"}));

TEST_F(AudioClipTest, ABadClipFailsTheSceneLoadNamingTheFile) {
  // Four bytes start like a WAV file but stop before the form type, so this still counts as no WAV
  // file.
  content.Write("audio/broken.wav", "RIFF");
  try {
    LoadScene(R"({"scene": "S", "objects": [{"name": "Speaker", "components": [
      {"type": "Engine.AudioSource", "clip": "audio/broken.wav"}]}]})");
    FAIL() << "no error";
  } catch (const Engine::ContentError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find(DisplayPath("audio/broken.wav")), std::string::npos) << message;
    EXPECT_NE(message.find("not a WAV file"), std::string::npos) << message;
  }
}

}  // namespace
