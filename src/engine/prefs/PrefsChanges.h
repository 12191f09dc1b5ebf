#pragma once
// What the preference store holds in memory: the values as read or set, and which keys the
// next Save must write.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

using PrefsValues = std::map<std::string, std::string, std::less<>>;

struct PrefsChanges {
  bool clearAll = false;  // every stored key goes before the keys are written
  // Every key set or deleted so far, true while that change is unsaved; a key missing from
  // the values is deleted. The entries outlive a save, so saving the same key again allocates
  // nothing.
  std::map<std::string, bool, std::less<>> keys;
  std::size_t unsaved = 0;

  bool Empty() const { return !clearAll && unsaved == 0; }

  // A stored key, known before any change, so its first change makes no entry.
  void Track(std::string_view key) { keys.try_emplace(std::string(key), false); }

  void Mark(std::string_view key) {
    auto found = keys.find(key);
    if (found == keys.end()) found = keys.emplace(std::string(key), false).first;
    if (!found->second) ++unsaved;
    found->second = true;
  }

  void MarkSaved() {
    for (auto& entry : keys) entry.second = false;
    unsaved = 0;
    clearAll = false;
  }

  void MarkAllDeleted() {
    keys.clear();
    unsaved = 0;
    clearAll = true;
  }
};

}  // namespace Engine
