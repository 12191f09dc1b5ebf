#pragma once
// What a verbose log of a run says was played, and where each play begins in the output's
// stream ("Sound collect_2 on Channel 0 at 2.937 s, output 2.925714 s"; "Music ..." and
// "Engine ..." alike), beside the game events the log names on their own (pickups, ramp
// launches, damage).
#include <string>
#include <string_view>
#include <vector>

namespace Listen {

struct Played {
  std::string clip;  // "collect_2", "music_run"
  std::string set;   // the clip's name without its variant number: "collect", "music_run"
  bool background = false;  // music or the engine's loop, which play on under the effects
  double output = 0;  // seconds of output mixed before its first sample
};

struct RunLog {
  std::vector<Played> played;  // in the log's order, which is the output's
  int pickups = 0;
  int launches = 0;
  int damages = 0;
};

RunLog ReadRunLog(std::string_view text);

}  // namespace Listen
