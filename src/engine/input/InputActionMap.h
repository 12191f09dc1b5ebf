#pragma once
// A named group of actions, enabled and disabled together. While enabled it is attached to
// the current Runtime's InputSystem, which starts its actions; with no InputSystem nothing
// ever starts.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace Engine {

class InputSystem;

class InputActionMap {
 public:
  explicit InputActionMap(std::string name) : name(std::move(name)) {}
  ~InputActionMap();
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& Name() const { return name; }
  // Setup only: a new action, or the one of that name.
  InputAction& AddAction(const std::string& actionName);
  InputAction* FindAction(std::string_view actionName) const;
  const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions; }

  // Controls already down when the map is enabled do not start its actions.
  void Enable();
  void Disable();
  bool IsEnabled() const { return enabled; }

 private:
  friend class InputSystem;
  void Detach() { system = nullptr; }  // the InputSystem is going away

  std::string name;
  std::vector<std::unique_ptr<InputAction>> actions;
  bool enabled = false;
  InputSystem* system = nullptr;
};

}  // namespace Engine
