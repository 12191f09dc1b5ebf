#pragma once
// A set of action maps built from a table of bindings, one row per binding.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"

namespace Engine {

struct BindingRow {
  const char* map;
  const char* action;
  const char* path;
};

class InputActionSet {
 public:
  // Maps and actions appear in the order of their first row; throws ContentError on a bad path.
  explicit InputActionSet(std::span<const BindingRow> rows);
  virtual ~InputActionSet() = default;
  InputActionSet(const InputActionSet&) = delete;
  InputActionSet& operator=(const InputActionSet&) = delete;

  // Every map.
  void Enable();
  void Disable();

  InputActionMap* FindMap(std::string_view name) const;
  InputAction* FindAction(std::string_view mapName, std::string_view actionName) const;
  const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return maps; }

 private:
  InputActionMap& AddMap(const char* name);

  std::vector<std::unique_ptr<InputActionMap>> maps;
};

}  // namespace Engine
