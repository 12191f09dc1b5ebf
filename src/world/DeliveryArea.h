#pragma once
// A trigger area of the road that belongs to one delivery, by the delivery's index.
#include <cstdint>

#include "engine/core/Component.h"

namespace Zolta {

class DeliveryArea : public Engine::Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("index", index);
  }

  int Index() const { return index; }

 protected:
  int32_t index = 0;
};

}  // namespace Zolta
