/*
 * Lays text out only when something that shapes it has changed, then draws the cached glyphs as
 * atlas rectangles. Draw and ForceMeshUpdate both go through Refresh, which compares the text,
 * settings and size with those of the last run. Colours and the visible character limit are
 * applied while drawing, so changing them needs no new layout.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
bool SameSettings(const TextSettings& a, const TextSettings& b) {
  return a.font == b.font && a.fontSize == b.fontSize && a.alignment == b.alignment && a.lineSpacing == b.lineSpacing &&
         a.richText == b.richText && a.wrap == b.wrap;
}
}  // namespace

const Font& Text::UsedFont() const { return font ? *font : Font::Default(); }

Vector2 Text::RectSize() const {
  const RectTransform* rect = GetComponent<RectTransform>();
  return rect ? rect->Size() : Vector2(0, 0);
}

TextSettings Text::Settings() const { return {&UsedFont(), fontSize, alignment, lineSpacing, richText, wrap}; }

// Uses the size from the last layout pass, or zero when the object has no RectTransform.
void Text::ForceMeshUpdate() { Refresh(RectSize()); }

void Text::Refresh(Vector2 size) {
  TextSettings settings = Settings();
  if (size == laidOutSize && text == laidOutText && SameSettings(settings, laidOutSettings)) return;
  layout.Run(text, settings, size);
  laidOutText = text;
  laidOutSettings = settings;
  laidOutSize = size;
}

void Text::Draw(UiDrawList& list, const UiRect& rect, const UiPlacement& toScreen, float alpha) {
  Refresh(rect.Size());
  // The shadow goes into the list first so that the text lands on top of it.
  if (shadowColor.a > 0) DrawGlyphs(list, rect, toScreen, alpha, shadowOffset, &shadowColor);
  DrawGlyphs(list, rect, toScreen, alpha, {0, 0}, nullptr);
}

void Text::DrawGlyphs(UiDrawList& list, const UiRect& rect, const UiPlacement& toScreen, float alpha, Vector2 offset,
                      const Color* tint) const {
  const UiTexture* atlas = &UsedFont().Atlas();
  Vector2 origin = rect.min + offset;
  for (const LaidOutGlyph& glyph : layout.Glyphs()) {
    // A negative limit shows everything. Stopping at the first glyph past the limit relies on
    // glyphs coming in rising characterIndex.
    if (maxVisibleCharacters >= 0 && glyph.characterIndex >= maxVisibleCharacters) break;
    Color glyphColor = glyph.marked ? glyph.color : color;
    glyphColor.a *= glyph.marked ? color.a : 1.0f;
    // The shadow takes over the colour but keeps the glyph's alpha as a factor: 0.5 for the shadow
    // and 0.5 for the glyph give 0.25, so both fade together.
    if (tint) glyphColor = {tint->r, tint->g, tint->b, tint->a * glyphColor.a};
    glyphColor.a *= alpha;
    list.AddRect(atlas, toScreen.Apply(origin + glyph.min), toScreen.Apply(origin + glyph.max), glyph.uvMin, glyph.uvMax,
                 glyphColor);
  }
}

}  // namespace Engine
