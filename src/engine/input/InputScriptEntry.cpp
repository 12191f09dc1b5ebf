/*
 * Validates one JSON object of an input script and converts it to an InputScriptEntry. Parse
 * drives an EntryReader in a fixed order: object check, field names, timing, then the command with
 * its value. Each check that fails ends in Fail, which throws with the file and entry index, so a
 * caller gets either a complete entry or an exception. The Commands table drives both the field
 * check and the choice of command.
 */
#include "engine/input/InputScriptEntry.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/core/Spelling.h"

namespace Engine {
namespace {

struct CommandName {
  const char* key;
  InputScriptEntry::Command command;
};
// A command's JSON key is also the name of the field that holds its value. A new row is picked up
// by EntryFields and ReadCommand, but the message in ReadCommand that lists the commands is
// written by hand.
constexpr std::array<CommandName, 6> Commands{{{"key", InputScriptEntry::Command::Key},
                                               {"swipe", InputScriptEntry::Command::Swipe},
                                               {"tap", InputScriptEntry::Command::Tap},
                                               {"state", InputScriptEntry::Command::State},
                                               {"deepLink", InputScriptEntry::Command::DeepLink},
                                               {"text", InputScriptEntry::Command::Text}}};

// The views point at string literals, so they stay valid after the function returns.
std::vector<std::string_view> EntryFields() {
  std::vector<std::string_view> fields{"at", "on", "delay"};
  for (const CommandName& c : Commands) fields.push_back(c.key);
  return fields;
}

// Candidates for the spelling hint on an unknown key. Key::Count has no row in the name table, so
// it is not offered.
std::vector<std::string_view> KeyNames() {
  std::vector<std::string_view> names;
  for (const EnumEntry& e : EnumTraits<Key>::Entries) names.push_back(e.name);
  return names;
}

// Holds references to the JSON, the file name and the state list, so it must not outlive the call
// to Parse that creates it.
class EntryReader {
 public:
  EntryReader(const JsonNode& json, const std::string& file, size_t index, const std::vector<std::string>& states)
      : json(json), file(file), index(index), states(states) {}

  // Being noreturn lets the checks below go on without an else, and lets State end in a call to
  // Fail without returning a value.
  [[noreturn]] void Fail(const std::string& what) const {
    throw ContentError::At(file, "entry [" + std::to_string(index) + "]", what);
  }

  double Seconds(const JsonNode& value, const char* name) const {
    if (!value.is_number() || value.get<double>() < 0)
      Fail(std::string("\"") + name + "\": expected seconds (a number >= 0)");
    return value.get<double>();
  }

  std::string Text(const JsonNode& value, const char* name) const {
    if (!value.is_string() || value.get<std::string>().empty())
      Fail(std::string("\"") + name + "\": expected a non-empty string");
    return value.get<std::string>();
  }

  // Requires exactly two elements, and tests each with IsFloat before the narrowing to float.
  Vector2 Point(const JsonNode& swipe, const char* name) const {
    if (!swipe.contains(name)) Fail(std::string("\"swipe\": missing \"") + name + "\"");
    const JsonNode& value = swipe[name];
    if (!value.is_array() || value.size() != 2 || !IsFloat(value[0]) || !IsFloat(value[1]))
      Fail(std::string("\"swipe\": \"") + name + "\": expected [x, y] in screen pixels");
    return {value[0].get<float>(), value[1].get<float>()};
  }

  void ReadTiming(InputScriptEntry& entry) const {
    bool hasAt = json.contains("at");
    bool hasOn = json.contains("on");
    // Equal flags cover both errors at once: neither field given, or both.
    if (hasAt == hasOn) Fail("needs exactly one of \"at\" (seconds) and \"on\" (a state name)");
    if (hasAt) {
      if (json.contains("delay")) Fail("\"delay\" goes with \"on\", not \"at\"");
      entry.at = Seconds(json["at"], "at");
      return;
    }
    // entry.at keeps its 0 here; InputScript::NotifyState sets the real time when the state is
    // entered.
    entry.onState = State(json["on"], "on");
    if (json.contains("delay")) entry.delay = Seconds(json["delay"], "delay");
  }

  void ReadCommand(InputScriptEntry& entry, float defaultSwipeSeconds) const {
    const CommandName* found = nullptr;
    // Goes through the table rather than the JSON, so the message names commands in table order:
    // an entry with "tap" and "key" is reported as having both "key" and "tap".
    for (const CommandName& c : Commands) {
      if (!json.contains(c.key)) continue;
      if (found) Fail(std::string("has both \"") + found->key + "\" and \"" + c.key + "\"; one command per entry");
      found = &c;
    }
    if (!found) Fail("needs one of \"key\", \"swipe\", \"tap\", \"state\", \"deepLink\", \"text\"");
    entry.command = found->command;
    const JsonNode& value = json[found->key];
    switch (entry.command) {
      case InputScriptEntry::Command::Key: {
        std::string name = Text(value, "key");
        if (!EnumParse(name, entry.key)) Fail("\"key\": unknown key \"" + name + "\"" + DidYouMean(name, KeyNames()));
        break;
      }
      case InputScriptEntry::Command::Swipe: ReadSwipe(entry, value, defaultSwipeSeconds); break;
      case InputScriptEntry::Command::State: entry.text = State(value, "state"); break;
      // Tap, deepLink and text share this branch: each needs a non-empty string, and found->key
      // puts the right field name in the error.
      default: entry.text = Text(value, found->key);
    }
  }

  void ReadSwipe(InputScriptEntry& entry, const JsonNode& swipe, float defaultSwipeSeconds) const {
    if (!swipe.is_object()) Fail("\"swipe\": expected {\"from\": [x, y], \"to\": [x, y]}");
    for (const auto& [key, unused] : swipe.items())
      if (key != "from" && key != "to" && key != "duration")
        Fail("\"swipe\": unknown field \"" + std::string(key) + "\"" + DidYouMean(key, {"from", "to", "duration"}));
    entry.from = Point(swipe, "from");
    entry.to = Point(swipe, "to");
    // Set before the optional field is looked at, so a swipe without "duration" returns with the
    // caller's default.
    entry.duration = defaultSwipeSeconds;
    if (!swipe.contains("duration")) return;
    const JsonNode& duration = swipe["duration"];
    const double seconds = Seconds(duration, "duration");
    // Seconds checks the sign and type as a double only. A value such as 1e300 passes it but does
    // not fit a float, so it must be refused before the cast.
    if (!IsFloat(duration)) Fail("\"swipe\": \"duration\": the number " + duration.dump() + " is too large");
    entry.duration = static_cast<float>(seconds);
  }

  void CheckKnownFields() const {
    const std::vector<std::string_view> fields = EntryFields();
    for (const auto& [key, unused] : json.items())
      if (std::find(fields.begin(), fields.end(), key) == fields.end())
        Fail("unknown field \"" + std::string(key) + "\"" + DidYouMean(key, fields));
  }

 private:
  // A state name, one of the game's when it said which.
  std::string State(const JsonNode& value, const char* name) const {
    // An empty list of states turns the check off and any non-empty name passes. Otherwise the
    // match is exact, including case.
    std::string state = Text(value, name);
    if (states.empty() || std::find(states.begin(), states.end(), state) != states.end()) return state;
    Fail(std::string("\"") + name + "\": unknown state \"" + state + "\" (one of: " +
         JoinNames({states.begin(), states.end()}) + ")");
  }

  const JsonNode& json;
  const std::string& file;
  size_t index;
  const std::vector<std::string>& states;
};

}  // namespace

InputScriptEntry InputScriptEntry::Parse(const JsonNode& json, const std::string& file, size_t index,
                                         float defaultSwipeSeconds, const std::vector<std::string>& states) {
  EntryReader reader(json, file, index, states);
  // This must come first, since the later steps look up fields by name and need an object.
  if (!json.is_object()) reader.Fail("expected an object such as {\"at\": 1.5, \"key\": \"RightArrow\"}");
  // Runs before the timing and command checks so that a misspelt field is reported as such: "kye"
  // gets a spelling hint instead of a complaint that the entry has no command.
  reader.CheckKnownFields();
  InputScriptEntry entry;
  entry.index = index;
  reader.ReadTiming(entry);
  reader.ReadCommand(entry, defaultSwipeSeconds);
  return entry;
}

}  // namespace Engine
