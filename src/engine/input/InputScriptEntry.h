#pragma once
// One entry of an input script, as read from its JSON:
//   {"at": seconds, COMMAND} or {"on": "StateName", "delay": seconds, COMMAND}
// where COMMAND is exactly one of "key": "RightArrow", "swipe": {"from": [x, y],
// "to": [x, y], "duration": s}, "tap": "/Canvas/Play Button", "state": "Gameplay",
// "deepLink": "...", "text": "José" (typed, as the keyboard would compose it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/FieldReader.h"
#include "engine/core/Math.h"
#include "engine/input/Keyboard.h"

namespace Engine {

struct InputScriptEntry {
  enum class Command : int32_t { Key, Swipe, Tap, State, DeepLink, Text };

  size_t index = 0;  // in the file, from 0
  Command command = Command::Key;
  double at = 0;            // game seconds; for an "on" entry, set when its state is entered
  std::string onState;      // empty: timed by "at"
  double delay = 0;         // after onState is entered
  Key key = Key::Space;
  Vector2 from{0, 0};
  Vector2 to{0, 0};
  float duration = 0;
  std::string text;         // the tap's object path, the state, the deep link or the typed text

  // Throws ContentError "file: entry [index]: what". states: the names "state" and "on" may
  // give (empty: any).
  static InputScriptEntry Parse(const JsonNode& json, const std::string& file, size_t index, float defaultSwipeSeconds,
                                const std::vector<std::string>& states);
};

}  // namespace Engine
