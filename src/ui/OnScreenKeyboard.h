#pragma once
// A keyboard of buttons for typing a name by touch. At creation it lays out a copy of
// keyTemplate for each character of rows (top row first, each row centred), then a last row
// of Shift, Space and Backspace. Shift makes the next letter a capital (Latin-1 letters too);
// it is on by itself while the field is empty.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "ui/NameEntryKey.h"
#include "ui/NameField.h"

namespace Zolta {

class OnScreenKeyboard : public Engine::Behaviour {
  ENGINE_COMPONENT(OnScreenKeyboard, "Zolta.OnScreenKeyboard")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("field", field);
    v("keyTemplate", keyTemplate);
    v("rows", rows);
    v("keySize", keySize);
    v("spacing", spacing);
  }

  void Press(const NameEntryKey& key);
  bool IsShifted() const { return shifted; }
  // Shift on exactly when the field is empty (called when the entry opens).
  void Refresh();
  // The key's character as it types now.
  std::string Shown(std::string_view character) const;

 protected:
  void Awake() override;

 private:
  struct PlacedKey {
    NameEntryKey* key;
    float widthInKeys;
  };
  void PlaceRow(const std::vector<PlacedKey>& row, size_t rowIndex);
  NameEntryKey* MakeKey(NameKeyKind kind, std::string_view character, std::string_view caption);
  void SetShifted(bool on);

  Engine::Ref<NameField> field;
  Engine::Ref<NameEntryKey> keyTemplate;
  std::vector<std::string> rows;
  Engine::Vector2 keySize{96, 110};
  float spacing = 8;
  std::vector<Engine::Ref<NameEntryKey>> keys;
  bool shifted = false;
};

}  // namespace Zolta
