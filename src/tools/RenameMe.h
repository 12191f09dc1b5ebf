#pragma once
// Keeps its object's name equal to myName whenever its settings are set (an empty myName
// leaves the name alone): templates whose file names come from their names stay named.
#include <string>

#include "engine/core/Component.h"

namespace Zolta {

class RenameMe final : public Engine::Component {
  ENGINE_COMPONENT(RenameMe, "Zolta.RenameMe")
 public:
  template <class V>
  void Reflect(V& v) {
    v("myName", myName);
  }

  void OnValidate() override {
    if (!myName.empty()) gameObject().SetName(myName);
  }

  std::string myName;
};

}  // namespace Zolta
