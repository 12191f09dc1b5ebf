/*
 * Checks the log reader, the alignment of a recording with its log, the search for each play's
 * onset, and the level measures, all on input made in memory. Log text goes straight through
 * ReadRunLog, while the onset test pairs a hand-built RunLog with synthetic samples that sound at
 * the same positions. Alignment has to run before HearPlays, because its offset is what turns
 * logged output seconds into places in the recording.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Onsets.h"
#include "Recording.h"
#include "RunLog.h"

namespace {

using Listen::Rate;

TEST(RunLogTest, ReadsEachPlayWithItsOutputPositionAndCountsTheGameEvents) {
  // Five lines name a sound, but swoosh_1 has no output position, so four plays remain. The
  // music_run line ends in CR LF to show that the carriage return does not spoil the number.
  const Listen::RunLog log = Listen::ReadRunLog(
      "INFO Change game state to Gameplay\n"
      "VERB Engine engine_loop at 1.382 s, output 1.369977 s\n"
      "VERB Music music_run at 1.406 s, output 1.393197 s\r\n"
      "VERB Sound collect_12 on Channel 0 at 3.530 s, output 3.482993 s\n"
      "VERB Coin 116 picked up\n"
      "VERB Sound swoosh_1 on Channel 1 at 3.561 s\n"
      "VERB Player launched\n"
      "INFO Player take damage of 2 from TrafficCar 8 Health: 4\n"
      "VERB Sound ringtone on Channel 2 at 4.000 s, output 3.9 s\n");
  struct Expected {
    const char* clip;
    const char* set;
    bool background;
    double output;
  };
  // The set is the clip name without a numeric variant: collect_12 becomes collect, while
  // music_run keeps its ending. Engine and Music lines are background, Sound lines are not.
  const Expected expected[] = {{"engine_loop", "engine_loop", true, 1.369977},
                               {"music_run", "music_run", true, 1.393197},
                               {"collect_12", "collect", false, 3.482993},
                               {"ringtone", "ringtone", false, 3.9}};
  ASSERT_EQ(log.played.size(), std::size(expected)) << "a line without its output position is no play";
  for (size_t i = 0; i < log.played.size(); ++i) {
    EXPECT_EQ(log.played[i].clip, expected[i].clip);
    EXPECT_EQ(log.played[i].set, expected[i].set);
    EXPECT_EQ(log.played[i].background, expected[i].background) << expected[i].clip;
    EXPECT_DOUBLE_EQ(log.played[i].output, expected[i].output);
  }
  EXPECT_EQ(log.pickups, 1);
  EXPECT_EQ(log.launches, 1);
  EXPECT_EQ(log.damages, 1);
}

// A quiet hum from frame lead on, with 60 ms beeps added at the given frames.
Listen::Recording HumWithBeeps(size_t frames, size_t lead, const std::vector<size_t>& beeps, double beepLevel) {
  // Two interleaved channels, so frame f sits at 2f and 2f + 1; frames before lead stay at zero.
  std::vector<int16_t> samples(2 * frames, 0);
  for (size_t f = lead; f < frames; ++f) {
    double v = 1500 * std::sin(2 * M_PI * 220 * static_cast<double>(f) / Rate);
    // Beeps add up where they overlap, and each starts at phase zero on its own frame.
    for (size_t b : beeps)
      if (f >= b && f < b + static_cast<size_t>(0.06 * Rate)) v += beepLevel * std::sin(2 * M_PI * 1320 * static_cast<double>(f - b) / Rate);
    // Clamped before the cast, since converting an out-of-range double to int16_t is undefined; an
    // overloud beep thus gets flat tops at the limits.
    samples[2 * f] = samples[2 * f + 1] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
  }
  return Listen::Recording(std::move(samples));
}

Listen::RunLog Plays(const std::vector<std::pair<const char*, double>>& plays) {
  Listen::RunLog log;
  for (const auto& [set, output] : plays) log.played.push_back({set, set, false, output});
  return log;
}

TEST(OnsetsTest, EachPlayIsHeardAtItsLoggedPositionAfterTheRecordingsLead) {
  const size_t lead = 1024;  // a buffer of silence the device wrote before the mixer's first
  // The muted play gets no beep below, and the late one follows the second collect by only 30 ms,
  // inside its 60 ms beep.
  const Listen::RunLog log = Plays({{"music", 0.5}, {"collect", 1.0}, {"muted", 1.5}, {"collect", 2.0}, {"late", 2.03}});
  const Listen::Recording recording = HumWithBeeps(static_cast<size_t>(3 * Rate), lead + static_cast<size_t>(0.5 * Rate),
                                                   {lead + static_cast<size_t>(1.0 * Rate), lead + static_cast<size_t>(2.0 * Rate),
                                                    lead + static_cast<size_t>(2.03 * Rate)},
                                                   12000);
  const std::optional<double> offset = Listen::Alignment(recording, log);
  ASSERT_TRUE(offset);
  EXPECT_NEAR(*offset, lead, 3) << "the hum rises through the quiet threshold in its first frames";
  const std::vector<Listen::Heard> heard = Listen::HearPlays(recording, log, *offset, 0.01, 0.1);
  ASSERT_EQ(heard.size(), log.played.size());
  struct Expected {
    bool clear, heard;
  };
  // One row per play in log order: muted has a clear stretch but no onset, while late is not clear
  // and reports no onset although its beep is there.
  const Expected expected[] = {{true, true}, {true, true}, {true, false}, {true, true}, {false, false}};
  for (size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE(testing::Message() << log.played[i].set << " at " << log.played[i].output);
    EXPECT_EQ(heard[i].clear, expected[i].clear);
    EXPECT_EQ(heard[i].onset.has_value(), expected[i].heard);
    // An unheard play has no onset to compare; a heard one must lie within 5 ms of its expected
    // frame.
    if (heard[i].onset) {
      EXPECT_NEAR(static_cast<double>(*heard[i].onset), heard[i].expected, 0.005 * Rate);
    }
  }
}

TEST(RecordingTest, PeakAndClippingCountTheLoudestSamples) {
  // The beep peaks at 12000 and the hum at 1500, so their sum cannot pass 13500.
  const Listen::Recording quiet = HumWithBeeps(44100, 0, {22050}, 12000);
  EXPECT_EQ(quiet.Clipped(), 0u);
  EXPECT_GT(quiet.Peak(), 12000);
  EXPECT_LE(quiet.Peak(), 13500) << "the hum and the beep at most";
  const Listen::Recording loud = HumWithBeeps(44100, 0, {22050}, 40000);
  EXPECT_GT(loud.Clipped(), 100u);
  EXPECT_EQ(loud.Clipped(0, 22050), 0u) << "clipping before the loud beep";
  // The negative limit of 16 bits has magnitude 32768, one more than the largest positive sample.
  EXPECT_EQ(loud.Peak(), 32768);
  EXPECT_DOUBLE_EQ(Listen::Dbfs(Listen::FullScale), 0);
}

}  // namespace
