#pragma once
// The live instances of a component type in the order they went live, for the renderer and
// for lookups such as Camera::Main. Components add themselves in OnEnable and leave in
// OnDisable, so the list never holds a dead one. Per process, like the objects' slots.
#include <algorithm>
#include <vector>

namespace Engine {

template <class T>
class LiveList {
 public:
  static void Add(T* item) { Items().push_back(item); }
  static void Remove(T* item) {
    auto& items = Items();
    auto it = std::find(items.begin(), items.end(), item);
    if (it != items.end()) items.erase(it);
  }
  static const std::vector<T*>& All() { return Items(); }

 private:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
};

}  // namespace Engine
