#pragma once
// Base of the HUD's text pieces: owns the label on its object and writes into it. Numbers are
// formatted straight into the label's own string, so pieces that update every frame do not
// allocate.
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zolta {

class TextBase : public Engine::Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

  virtual void SetText(std::string_view value);
  virtual void SetColor(const Engine::Color& value);

 protected:
  // Derived texts that extend the creation step call this first.
  void Awake() override;
  // value with at least minDigits digits, then suffix (see FormatNumber).
  void ShowNumber(double value, int minDigits, std::string_view suffix = {});

  Engine::Ref<Engine::Text> text;
  Engine::Ref<Engine::RectTransform> textRectTransform;
};

}  // namespace Zolta
