/*
 * Finds the label once in Awake and sends each write through that reference, so a write made
 * before Awake, or on an object that has no text component, changes nothing.
 */
#include "ui/hud/TextBase.h"

#include "engine/core/GameObject.h"
#include "ui/NumberFormat.h"

namespace Zolta {

void TextBase::Awake() {
  text = GetComponent<Engine::Text>();
  textRectTransform = GetComponent<Engine::RectTransform>();
}

void TextBase::SetText(std::string_view value) {
  if (Engine::Text* label = text.Get()) label->text.assign(value);
}

void TextBase::SetColor(const Engine::Color& value) {
  if (Engine::Text* label = text.Get()) label->color = value;
}

void TextBase::ShowNumber(double value, int minDigits, std::string_view suffix) {
  if (Engine::Text* label = text.Get()) FormatNumber(label->text, value, minDigits, suffix);
}

}  // namespace Zolta
