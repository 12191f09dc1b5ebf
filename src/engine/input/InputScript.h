#pragma once
// Timed input replayed from a JSON list (--input-script), see InputScriptEntry.h for the
// entries. "at" counts game seconds (the Runtime's scaled clock, which starts with the first
// scene); an "on" entry runs delay seconds after NotifyState reports its state, the first
// time after the script was loaded. Due entries run at the start of the InputSystem's frame,
// earliest first, entries due at the same time in file order. Keys and swipes go through the
// InputSystem (a key is down for one frame, then up); taps, state requests and deep links go
// to handlers that the game registers, because only the game knows buttons and states.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputScriptEntry.h"

namespace Engine {

class InputSystem;

class InputScript {
 public:
  enum class Request : int32_t { Tap, State, DeepLink };
  // Receives the tap's object path, the requested state, or the deep link.
  using Handler = Delegate<const std::string&>;

  explicit InputScript(InputSystem& input);

  // The states that "state" and "on" entries may name; with none, any name goes.
  void SetStateNames(std::vector<std::string> names) { stateNames = std::move(names); }
  // Replaces the entries with the file's. Throws ContentError naming the file and the entry
  // index (from 0); on error the previous entries stay.
  void Load(const std::filesystem::path& file);
  // One handler per request; an entry without one logs a warning when it runs.
  void SetHandler(Request request, Handler handler);
  void ClearHandler(Request request);
  // To be called by whoever runs the game states, on entering state.
  void NotifyState(std::string_view state);

  // Entries not run yet.
  size_t PendingCount() const { return pending; }

  // Runs the entries due at game time now; the InputSystem calls it first in its frame.
  void Run(double now);

 private:
  // Heap order of due: the earliest entry first, entries due together in file order.
  struct Later {
    const std::vector<InputScriptEntry>& entries;
    bool operator()(size_t a, size_t b) const;
  };
  void Execute(const InputScriptEntry& entry);
  void Deliver(Request request, const InputScriptEntry& entry);

  InputSystem& input;
  std::vector<InputScriptEntry> entries;
  std::vector<size_t> due;  // a heap of the entries whose time is known and that have not run
  std::map<std::string, std::vector<size_t>, std::less<>> waiting;  // "on" entries by state, until it is entered
  size_t pending = 0;
  std::vector<Key> keysToRelease;  // pressed by last frame's entries
  std::array<std::optional<Handler>, 3> handlers;
  std::vector<std::string> stateNames;
};

}  // namespace Engine
