#pragma once
// The name being entered for the top ten, shown on the label of its object. It holds at most
// maxCharacters characters (code points), only those the label's font can show (Latin-1, so
// accented letters too). While typing is on it takes the frame's typed text from the input
// system (Backspace removes the last character); the on-screen keyboard types through it too.
// A name set as a suggestion shows selected: the first character typed replaces it, and
// Backspace clears it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace Zolta {

class NameField : public Engine::Behaviour {
  ENGINE_COMPONENT(NameField, "Zolta.NameField")
 public:
  static constexpr int32_t DefaultMaxCharacters = 12;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("maxCharacters", maxCharacters);
    v("caret", caret);
    v("suggestionColor", suggestionColor);
  }

  // Replaces the name (cut to the limit, unshowable characters left out).
  void SetName(std::string_view value, bool suggestion = false);
  bool IsSuggestion() const { return suggestion; }
  const std::string& Name() const { return name; }
  size_t CharacterCount() const;
  // Appends what fits of utf8; '\b' removes the last character.
  void Type(std::string_view utf8);
  void Backspace();
  // Physical keyboard typing on or off; the caret shows while it is on.
  void SetTyping(bool on);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void TypeCodepoint(uint32_t codepoint);
  void Show();

  int32_t maxCharacters = DefaultMaxCharacters;
  std::string caret = "_";
  std::string suggestionColor = "#9DB8E8";
  Engine::Ref<Engine::Text> label;
  std::string name;
  bool typing = false;
  bool suggestion = false;
};

}  // namespace Zolta
