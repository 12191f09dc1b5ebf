/*
 * Turns a parsed JSON list into two collections of indices into entries: a heap of those whose
 * time is known and a map of those waiting for a state. Load fills both, NotifyState moves a
 * state's entries from the map to the heap, and Run pops what is due and executes it through the
 * InputSystem or a registered handler. Entries stay in place once loaded, so the indices hold
 * until the next Load.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace Engine {
namespace {
// Frame times are sums of float steps; an entry at 1.5 s is due in the frame at 1.5000001 s.
constexpr double TimeEpsilon = 1e-6;

const char* RequestKey(InputScript::Request request) {
  switch (request) {
    case InputScript::Request::Tap: return "tap";
    case InputScript::Request::State: return "state";
    case InputScript::Request::DeepLink: return "deepLink";
  }
  return "?";
}
}  // namespace

InputScript::InputScript(InputSystem& input) : input(input) {}

void InputScript::Load(const std::filesystem::path& file) {
  const JsonDocument document = ReadJsonFile(file, file.string());
  const JsonNode& json = document.Root();
  if (!json.is_array()) throw ContentError::At(file.string(), "", "an input script is a list of entries");
  std::vector<InputScriptEntry> loaded;
  loaded.reserve(json.size());
  size_t index = 0;
  for (const JsonNode& entry : json)
    loaded.push_back(InputScriptEntry::Parse(entry, file.string(), index++, InputSystem::DefaultSwipeSeconds, stateNames));
  // Parsing fills a local list first, so a throw above leaves the entries, the heap and the
  // waiting map untouched.
  entries = std::move(loaded);
  // Counts waiting entries as well as timed ones, so an entry whose state is never entered stays
  // pending.
  pending = entries.size();
  due.clear();
  due.reserve(entries.size());
  waiting.clear();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].onState.empty()) due.push_back(i);
    else waiting[entries[i].onState].push_back(i);
  }
  std::make_heap(due.begin(), due.end(), Later{entries});
  keysToRelease.clear();
  keysToRelease.reserve(entries.size());
}

void InputScript::SetHandler(Request request, Handler handler) { handlers[static_cast<size_t>(request)] = handler; }

void InputScript::ClearHandler(Request request) { handlers[static_cast<size_t>(request)].reset(); }

void InputScript::NotifyState(std::string_view state) {
  auto found = waiting.find(state);
  if (found == waiting.end()) return;
  double now = Runtime::Exists() ? Runtime::Current().Clock().unscaledTime : 0;
  for (size_t index : found->second) {
    entries[index].at = now + entries[index].delay;
    due.push_back(index);
    std::push_heap(due.begin(), due.end(), Later{entries});
  }
  // Dropping the state here is what makes only its first entry count; a second NotifyState finds
  // nothing.
  waiting.erase(found);
}

void InputScript::Run(double now) {
  // Releases are queued before new presses, so a key pressed by entries in two consecutive frames
  // goes up and then down again, and counts as a new press.
  for (Key key : keysToRelease) input.InjectKey(key, false);
  keysToRelease.clear();
  // One at a time: a handler may enter a state whose "on" entries are due at once.
  while (!due.empty() && entries[due.front()].at <= now + TimeEpsilon) {
    // The entry leaves the heap and the count before it executes, because its handler may call
    // NotifyState, which pushes onto the same heap.
    std::pop_heap(due.begin(), due.end(), Later{entries});
    const size_t index = due.back();
    due.pop_back();
    --pending;
    Execute(entries[index]);
  }
}

// The standard heap keeps its greatest element in front, so "greater" here means later. With
// entries 2 and 4 both at 1.5, (4, 2) gives true and entry 2 runs first.
bool InputScript::Later::operator()(size_t a, size_t b) const {
  if (entries[a].at != entries[b].at) return entries[a].at > entries[b].at;
  return a > b;
}

void InputScript::Execute(const InputScriptEntry& entry) {
  switch (entry.command) {
    case InputScriptEntry::Command::Key:
      input.InjectKey(entry.key, true);
      keysToRelease.push_back(entry.key);
      break;
    case InputScriptEntry::Command::Swipe: input.Swipe(entry.from, entry.to, entry.duration); break;
    case InputScriptEntry::Command::Tap: Deliver(Request::Tap, entry); break;
    case InputScriptEntry::Command::State: Deliver(Request::State, entry); break;
    case InputScriptEntry::Command::DeepLink: Deliver(Request::DeepLink, entry); break;
    case InputScriptEntry::Command::Text: input.InjectText(entry.text); break;
  }
}

void InputScript::Deliver(Request request, const InputScriptEntry& entry) {
  const std::optional<Handler>& handler = handlers[static_cast<size_t>(request)];
  if (handler) {
    (*handler)(entry.text);
    return;
  }
  Log::Warning("Input script entry [" + std::to_string(entry.index) + "]: nothing handles \"" +
               RequestKey(request) + "\" in this program; the entry is skipped");
}

}  // namespace Engine
