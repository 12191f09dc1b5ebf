/*
 * Answers questions about an action by scanning its bindings, and takes the enabled state from its
 * map. HasBinding compares path text exactly, IsBoundTo the parsed control.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/input/InputActionMap.h"

namespace Engine {

bool InputAction::IsEnabled() const { return map.IsEnabled(); }

bool InputAction::HasBinding(std::string_view path) const {
  return std::any_of(bindings.begin(), bindings.end(), [&](const InputBinding& b) { return b.path == path; });
}

bool InputAction::IsBoundTo(InputControl control) const {
  return std::any_of(bindings.begin(), bindings.end(), [&](const InputBinding& b) { return b.control == control; });
}

}  // namespace Engine
