/*
 * Builds the keys from a template, then turns key presses into edits of the name field. Awake
 * makes and places the keys row by row and ends with Refresh, which sets the first shift state.
 * From then on Press sends text or a backspace to the field and updates the shift state.
 * SetShifted keeps the captions in step with that state, and captions and typed text both come
 * from Shown, so a key types what it displays.
 */
#include "ui/OnScreenKeyboard.h"

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace Zolta {
namespace {

constexpr float ShiftWidth = 2;
constexpr float SpaceWidth = 5;
constexpr float BackspaceWidth = 2;
constexpr uint32_t CaseOffset = 0x20;
constexpr uint32_t LatinDivisionSign = 0xF7;  // sits among the small letters but has no capital

// Small letters lie 0x20 above their capitals in both ranges: 0xE9 (é) becomes 0xC9 (É). 0xFF is
// left out because its capital lies outside Latin-1.
uint32_t Capital(uint32_t codepoint) {
  bool ascii = codepoint >= 'a' && codepoint <= 'z';
  bool latin1 = codepoint >= 0xE0 && codepoint <= 0xFE && codepoint != LatinDivisionSign;
  return ascii || latin1 ? codepoint - CaseOffset : codepoint;
}

}  // namespace

void OnScreenKeyboard::Awake() {
  if (!keyTemplate) {
    Engine::Log::Warning("OnScreenKeyboard has no key template: no keys to show", this);
    return;
  }
  size_t rowIndex = 0;
  for (const std::string& characters : rows) {
    std::vector<PlacedKey> row;
    // DecodeUtf8 moves at past one character, so the loop needs no step of its own and the bytes
    // from start to at are one key's text.
    for (size_t at = 0; at < characters.size();) {
      size_t start = at;
      Engine::DecodeUtf8(characters, at);
      std::string_view character = std::string_view(characters).substr(start, at - start);
      row.push_back({MakeKey(NameKeyKind::Character, character, character), 1});
    }
    // An empty string in rows still uses up an index and leaves a blank row.
    PlaceRow(row, rowIndex++);
  }
  PlaceRow({{MakeKey(NameKeyKind::Shift, "", "Aa"), ShiftWidth},
            {MakeKey(NameKeyKind::Space, " ", "Space"), SpaceWidth},
            {MakeKey(NameKeyKind::Backspace, "", "Del"), BackspaceWidth}},
           rowIndex);
  // Runs once all keys exist, since it rewrites the captions of the character keys.
  Refresh();
}

NameEntryKey* OnScreenKeyboard::MakeKey(NameKeyKind kind, std::string_view character, std::string_view caption) {
  NameEntryKey* key = Engine::Instantiate(*keyTemplate, &transform());
  key->kind = kind;
  key->character = character;
  key->gameObject().SetName("Key " + std::string(kind == NameKeyKind::Character ? character : caption));
  if (key->label) key->label->text = caption;
  keys.push_back(key);
  return key;
}

void OnScreenKeyboard::PlaceRow(const std::vector<PlacedKey>& row, size_t rowIndex) {
  float rowWidth = 0;
  for (const PlacedKey& placed : row) rowWidth += placed.widthInKeys * keySize.x + spacing;
  rowWidth -= spacing;
  float x = -rowWidth / 2;
  // Anchors are at the parent's top centre, so y is negative downwards: with the default height
  // 110 and spacing 8, row 0 is centred at -55 and row 1 at -173.
  const float y = -(keySize.y / 2 + static_cast<float>(rowIndex) * (keySize.y + spacing));
  for (const PlacedKey& placed : row) {
    // A wide key also covers the gaps it spans: at the default size, 2 keys give 2 * 96 + 8 = 200.
    float width = placed.widthInKeys * keySize.x + (placed.widthInKeys - 1) * spacing;
    if (Engine::RectTransform* rect = placed.key->GetComponent<Engine::RectTransform>()) {
      rect->anchorMin = rect->anchorMax = {0.5f, 1};
      rect->pivot = {0.5f, 0.5f};
      rect->sizeDelta = {width, keySize.y};
      rect->anchoredPosition = {x + width / 2, y};
    }
    x += width + spacing;
  }
}

// Capitalises the first code point only; whatever follows it is kept as it is.
std::string OnScreenKeyboard::Shown(std::string_view character) const {
  if (!shifted || character.empty()) return std::string(character);
  size_t at = 0;
  std::string shown;
  Engine::AppendUtf8(shown, Capital(Engine::DecodeUtf8(character, at)));
  shown.append(character.substr(at));
  return shown;
}

void OnScreenKeyboard::Press(const NameEntryKey& key) {
  NameField* target = field.Get();
  switch (key.kind) {
    case NameKeyKind::Shift: SetShifted(!shifted); return;
    case NameKeyKind::Backspace:
      if (target) target->Backspace();
      break;
    case NameKeyKind::Space:
    case NameKeyKind::Character:
      // Shown reads shifted, so the text must be typed before the shift is released.
      if (target) target->Type(Shown(key.character));
      SetShifted(false);
      break;
  }
  // Deleting the last character brings the shift back. The Shift key has returned before this
  // point, so it can still be switched off by hand on an empty name.
  if (target && target->Name().empty()) SetShifted(true);
}

// Without a field the name counts as empty, so the captions show capitals.
void OnScreenKeyboard::Refresh() { SetShifted(!field || field->Name().empty()); }

void OnScreenKeyboard::SetShifted(bool on) {
  shifted = on;
  for (const Engine::Ref<NameEntryKey>& key : keys)
    if (key && key->kind == NameKeyKind::Character && key->label) key->label->text = Shown(key->character);
}

}  // namespace Zolta
