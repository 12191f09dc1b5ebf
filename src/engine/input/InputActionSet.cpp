/*
 * Builds maps, actions and bindings from table rows, then finds them by name or switches all maps
 * together. Names are matched exactly by linear search.
 */
#include "engine/input/InputActionSet.h"

namespace Engine {

InputActionSet::InputActionSet(std::span<const BindingRow> rows) {
  // Rows that repeat a map or action name reuse it, so two rows with the same names give one
  // action two bindings.
  for (const BindingRow& row : rows) AddMap(row.map).AddAction(row.action).AddBinding(row.path);
}

InputActionMap& InputActionSet::AddMap(const char* name) {
  if (InputActionMap* existing = FindMap(name)) return *existing;
  maps.push_back(std::make_unique<InputActionMap>(name));
  return *maps.back();
}

void InputActionSet::Enable() {
  for (const auto& map : maps) map->Enable();
}

void InputActionSet::Disable() {
  for (const auto& map : maps) map->Disable();
}

InputActionMap* InputActionSet::FindMap(std::string_view name) const {
  for (const auto& map : maps)
    if (map->Name() == name) return map.get();
  return nullptr;
}

InputAction* InputActionSet::FindAction(std::string_view mapName, std::string_view actionName) const {
  InputActionMap* map = FindMap(mapName);
  return map ? map->FindAction(actionName) : nullptr;
}

}  // namespace Engine
