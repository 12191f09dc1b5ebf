#pragma once
// A checked downcast that is cheap for final types. A dynamic_cast that fails compares type
// names at every level of the object's hierarchy; an object can only be of a final type
// exactly, which one type comparison tells. Lookups by type run every frame (components of
// the UI and of the rendered meshes, systems behind every physics query).
#include <type_traits>
#include <typeinfo>

namespace Engine {

template <class T, class Base>
T* ExactCast(Base& object) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Base, T>)
    return typeid(object) == typeid(T) ? static_cast<T*>(&object) : nullptr;
  else
    return dynamic_cast<T*>(&object);
}

}  // namespace Engine
