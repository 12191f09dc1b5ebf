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
  // Room for every instance a level has live at once, so enabling pooled objects mid-run
  // does not grow the list.
  static constexpr size_t InitialCapacity = 1024;

  static std::vector<T*>& Items() {
    static std::vector<T*> items = [] {
      std::vector<T*> reserved;
      reserved.reserve(InitialCapacity);
      return reserved;
    }();
    return items;
  }
};

}  // namespace Engine
