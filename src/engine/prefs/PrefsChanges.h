#pragma once
// What the preference store holds in memory: the values as read or set, and the changes that
// the next Save must write.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Engine {

using PrefsValues = std::map<std::string, std::string, std::less<>>;

struct PrefsChanges {
  bool clearAll = false;  // every stored key goes before the entries are applied
  std::map<std::string, std::optional<std::string>, std::less<>> entries;  // nullopt: delete

  bool Empty() const { return !clearAll && entries.empty(); }
};

}  // namespace Engine
