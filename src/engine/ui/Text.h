#pragma once
// A text label: UTF-8 text in a font (DejaVu Sans when none is set) at fontSize layout
// units, tinted by color, aligned in its rectangle, broken at '\n' and wrapped at blanks.
// maxVisibleCharacters (-1: all) shows only the first laid-out characters; a line break
// and a blank count as characters but draw nothing. The layout runs when the label draws,
// or at once through ForceMeshUpdate; CharacterCount answers the last layout's count.
// A shadow (shadowColor with alpha above 0) draws every visible glyph once more below the
// text, shadowOffset layout units away, so light text stays readable over a busy picture.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class Text final : public Graphic {
  ENGINE_COMPONENT(Text, "Engine.Text")
 public:
  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("lineSpacing", lineSpacing);
    v("richText", richText);
    v("wrap", wrap);
    v("maxVisibleCharacters", maxVisibleCharacters);
    v("shadowColor", shadowColor);
    v("shadowOffset", shadowOffset);
  }

  // Lays the text out now, in the rectangle's size from the last layout pass.
  void ForceMeshUpdate();
  // Laid-out characters (markup excluded) as of the last layout.
  int32_t CharacterCount() const { return layout.CharacterCount(); }
  const TextLayout& Layout() const { return layout; }
  const Font& UsedFont() const;

  void Draw(UiDrawList& list, const UiRect& rect, const UiPlacement& toScreen, float alpha) override;

  std::string text;
  Ref<Font> font;
  float fontSize = 36;
  TextAlignment alignment = TextAlignment::TopLeft;
  float lineSpacing = 1;
  bool richText = true;
  bool wrap = true;
  int32_t maxVisibleCharacters = -1;
  Color shadowColor{0, 0, 0, 0};
  Vector2 shadowOffset{3, -3};

 private:
  // The visible glyphs, shifted by offset; tint, when given, replaces every glyph's colour.
  void DrawGlyphs(UiDrawList& list, const UiRect& rect, const UiPlacement& toScreen, float alpha, Vector2 offset,
                  const Color* tint) const;
  Vector2 RectSize() const;
  TextSettings Settings() const;
  // Lays out again only when the text, a setting or the size changed since the last layout.
  void Refresh(Vector2 size);

  TextLayout layout;
  std::string laidOutText;
  TextSettings laidOutSettings;
  Vector2 laidOutSize{-1, -1};
};

}  // namespace Engine
