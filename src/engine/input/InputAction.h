#pragma once
// A button action: a name, its bindings, and an event raised when it starts.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputBinding.h"

namespace Engine {

class InputActionMap;

class InputAction {
 public:
  InputAction(InputActionMap& map, std::string name) : map(map), name(std::move(name)) {}
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& Name() const { return name; }
  // Enabled with its map.
  bool IsEnabled() const;

  // Setup only; throws ContentError on a path that names no known control.
  void AddBinding(const std::string& path) { bindings.push_back(InputBinding::Parse(path)); }
  const std::vector<InputBinding>& Bindings() const { return bindings; }
  bool HasBinding(std::string_view path) const;
  bool IsBoundTo(InputControl control) const;

  // Raised while the map is enabled, when one of the action's controls goes down and none
  // of its other controls is down: a held key starts the action once. Handlers run inside
  // InputSystem::ProcessInput, before the frame's fixed steps.
  Event<>& Started() { return started; }

 private:
  InputActionMap& map;
  std::string name;
  std::vector<InputBinding> bindings;
  Event<> started;
};

}  // namespace Engine
