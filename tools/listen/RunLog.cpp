/*
 * Parses a verbose run log line by line into the plays, in log order, and counts of game events.
 * ReadRunLog strips the line end, looks for damage, and hands what follows "VERB " to ReadPlayed;
 * the pickup and launch endings are tried only when that refuses the line.
 */
#include "RunLog.h"

#include <charconv>

namespace Listen {
namespace {

bool Ends(std::string_view text, std::string_view end) { return text.ends_with(end); }

// "collect_12" → "collect"; a name without a variant number is its own set.
std::string SetOf(std::string_view clip) {
  const size_t bar = clip.find_last_of('_');
  // Without the second test a name ending in a bar would pass the digit loop unchecked and lose
  // the bar.
  if (bar == std::string_view::npos || bar + 1 == clip.size()) return std::string(clip);
  // One character that is no digit keeps the name whole: "music_run" stops at the r.
  for (size_t i = bar + 1; i < clip.size(); ++i)
    if (clip[i] < '0' || clip[i] > '9') return std::string(clip);
  return std::string(clip.substr(0, bar));
}

// A "Sound ...", "Music ..." or "Engine ..." line (after "VERB "); false when it is none of them
// or has no output position.
bool ReadPlayed(std::string_view line, Played& played) {
  const size_t word = line.find(' ');
  if (word == std::string_view::npos) return false;
  const std::string_view kind = line.substr(0, word);
  if (kind != "Sound" && kind != "Music" && kind != "Engine") return false;
  // Set before the line is fully checked, so on false the caller must discard the half-filled
  // play.
  played.background = kind != "Sound";
  line.remove_prefix(word + 1);
  const size_t space = line.find(' ');
  const size_t output = line.rfind(", output ");
  if (space == std::string_view::npos || output == std::string_view::npos) return false;
  played.clip = std::string(line.substr(0, space));
  played.set = SetOf(played.clip);
  // Nine is the length of ", output ".
  const std::string_view number = line.substr(output + 9);
  // from_chars stops at the first character that cannot belong to the number, so the " s" after it
  // does no harm.
  return std::from_chars(number.data(), number.data() + number.size(), played.output).ec == std::errc{};
}

}  // namespace

RunLog ReadRunLog(std::string_view text) {
  RunLog log;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline empties the text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Counted ahead of the prefix test, so damage lines need no "VERB ".
    if (line.find(" take damage of ") != std::string_view::npos) ++log.damages;
    if (!line.starts_with("VERB ")) continue;
    line.remove_prefix(5);
    Played played;
    if (ReadPlayed(line, played)) log.played.push_back(std::move(played));
    else if (Ends(line, " picked up")) ++log.pickups;
    else if (Ends(line, " launched")) ++log.launches;
  }
  return log;
}

}  // namespace Listen
