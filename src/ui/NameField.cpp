/*
 * Holds the entered name as UTF-8 and redraws the label when it changes. Both the frame's typed
 * text and names set by SetName go through Type, so they meet the same glyph and length limits.
 * Type splits the text into backspaces and code points, and TypeCodepoint drops what cannot be
 * shown or does not fit.
 */
#include "ui/NameField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Font.h"

namespace Zolta {
namespace {

constexpr char BackspaceCharacter = '\b';

// What the labels' font has a glyph for: printable Basic Latin and Latin-1.
bool Showable(uint32_t codepoint) {
  bool inFont = codepoint >= Engine::Font::FirstCodepoint && codepoint <= Engine::Font::LastCodepoint;
  // DEL and the C1 controls sit between the two printable blocks: 0x7E and 0xA0 are not controls
  // here, 0x80 is.
  bool control = codepoint >= 0x7F && codepoint < 0xA0;
  return inFont && !control;
}

}  // namespace

void NameField::Awake() { label = GetComponent<Engine::Text>(); }

// Ends text input that is still on, since Update would no longer read it.
void NameField::OnDisable() { SetTyping(false); }

void NameField::Update() {
  if (!typing) return;
  if (Engine::InputSystem* input = Engine::InputSystem::Current()) Type(input->TypedText());
}

void NameField::SetTyping(bool on) {
  // Repeated calls stop here, which keeps BeginTextInput and EndTextInput paired.
  if (on == typing) return;
  typing = on;
  if (Engine::InputSystem* input = Engine::InputSystem::Current()) {
    if (on) input->BeginTextInput();
    else input->EndTextInput();
  }
  Show();
}

void NameField::SetName(std::string_view value, bool asSuggestion) {
  name.clear();
  suggestion = false;
  Type(value);
  // Set after Type, because TypeCodepoint clears the flag at the first character it accepts. An
  // empty name is not a suggestion.
  suggestion = asSuggestion && !name.empty();
  Show();
}

size_t NameField::CharacterCount() const { return Engine::CountUtf8(name); }

void NameField::Type(std::string_view utf8) {
  if (utf8.empty()) return;
  for (size_t at = 0; at < utf8.size();) {
    if (utf8[at] == BackspaceCharacter) {
      ++at;
      Backspace();
      continue;
    }
    TypeCodepoint(Engine::DecodeUtf8(utf8, at));
  }
  Show();
}

void NameField::TypeCodepoint(uint32_t codepoint) {
  if (!Showable(codepoint)) return;
  // Emptied before the limit check: a suggestion of 12 characters at the default limit would
  // otherwise refuse the character meant to replace it.
  if (suggestion) {
    name.clear();
    suggestion = false;
  }
  if (CharacterCount() >= static_cast<size_t>(maxCharacters)) return;
  Engine::AppendUtf8(name, codepoint);
}

void NameField::Backspace() {
  // A suggestion goes as a whole; otherwise the cut falls at the start of the last character, so
  // "Aé", 3 bytes, shrinks to 1.
  name.resize(suggestion ? 0 : Engine::LastUtf8Start(name));
  suggestion = false;
  Show();
}

void NameField::Show() {
  if (!label) return;
  label->text = suggestion ? "<color=" + suggestionColor + ">" + name + "</color>" : name;
  // The caret is added to the label only, not to the name, and disappears at the limit: shown at
  // 11 of 12 characters, gone at 12.
  if (typing && CharacterCount() < static_cast<size_t>(maxCharacters)) label->text += caret;
}

}  // namespace Zolta
