#pragma once
// One key of the on-screen keyboard: a character, Space, Backspace or Shift. Clicking it
// hands it to the keyboard above it.
#include <cstdint>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "ui/ButtonBase.h"

namespace Zolta {

enum class NameKeyKind : int32_t { Character, Space, Backspace, Shift };

}  // namespace Zolta

ENGINE_ENUM(Zolta::NameKeyKind, {"Character", 0}, {"Space", 1}, {"Backspace", 2}, {"Shift", 3});

namespace Zolta {

class NameEntryKey : public ButtonBase {
  ENGINE_COMPONENT(NameEntryKey, "Zolta.NameEntryKey")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
    v("kind", kind);
    v("character", character);
    v("label", label);
  }

  void ClickMe() override;

  NameKeyKind kind = NameKeyKind::Character;
  std::string character;  // UTF-8, lower case: what a Character key types unshifted
  Engine::Ref<Engine::Text> label;
};

}  // namespace Zolta
