#pragma once
// Layer names and masks of the current Runtime's PhysicsWorld (the project's layers).
#include <initializer_list>
#include <string_view>

namespace Engine {

class LayerMask {
 public:
  // -1 for a name that is not a layer.
  static int NameToLayer(std::string_view name);
  // One bit per named layer; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
