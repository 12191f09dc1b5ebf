/*
 * Turns a string into positioned glyph quads in three passes over shared vectors: Parse fills
 * characters, BreakLines cuts them into lines, and Place writes glyphs. Run keeps this order
 * because BreakLines measures through the font that Run stores first, and Place reads the results
 * of both earlier passes. Lines and glyphs refer to characters by index, so blanks and line breaks
 * keep their place in the count without owning a quad. The vectors are cleared, not freed, so the
 * next Run reuses their room.
 */
#include "engine/ui/TextLayout.h"

#include <cstdlib>

#include "engine/core/Utf8.h"

namespace Engine {
namespace {

// The glyph list at this length has to fit the 16 KiB room size in TextLayoutRooms, so raising one
// calls for checking the other.
constexpr size_t ReservedCharacters = 256;

// Six digits leave alpha at 1, eight set it too: FF8000 gives 1, 128/255 (about 0.502) and 0. out
// is written only on success.
bool ParseHexColor(std::string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    char pair[3] = {hex[i * 2], hex[i * 2 + 1], 0};
    char* end = nullptr;
    long value = std::strtol(pair, &end, 16);
    // Both characters of a pair must be consumed, so "0G" is refused and not read as 0.
    if (end != pair + 2) return false;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

bool ParseColorName(std::string_view name, Color& out) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named names[] = {{"white", {1, 1, 1}}, {"black", {0, 0, 0}},   {"red", {1, 0, 0}},
                                    {"green", {0, 1, 0}}, {"blue", {0, 0, 1}},    {"yellow", {1, 0.92f, 0.016f}},
                                    {"orange", {1, 0.5f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}};
  for (const Named& n : names)
    if (n.name == name) {
      out = n.color;
      return true;
    }
  return false;
}

bool IsBlank(uint32_t codepoint) { return codepoint == ' ' || codepoint == '\t' || codepoint == 0xA0; }

}  // namespace

BlockPool& TextLayoutRooms() {
  // Rooms of up to 16 KiB (a full glyph list); the reserve, for about 400 labels, is
  // address space until written. Never freed: labels may outlive any owner but the process.
  static BlockPool* rooms = new BlockPool(16 * 1024, 8 * 1024 * 1024);
  return *rooms;
}

TextLayout::TextLayout() {
  characters.reserve(ReservedCharacters);
  glyphs.reserve(ReservedCharacters);
  lines.reserve(16);
  colorStack.reserve(8);
}

// settings.font must not be null: even an empty text reads the font's line height and ascent in
// Place.
void TextLayout::Run(std::string_view text, const TextSettings& settings, Vector2 rectSize) {
  font = settings.font;
  Parse(text, settings.richText);
  float scale = settings.fontSize / Font::BakeSize;
  BreakLines(scale, rectSize.x, settings.wrap);
  Place(settings, rectSize);
}

void TextLayout::Parse(std::string_view text, bool richText) {
  characters.clear();
  colorStack.clear();
  size_t at = 0;
  while (at < text.size()) {
    if (richText && text[at] == '<') {
      // A result of 0 leaves the '<' to be decoded as an ordinary character, so "<b>" is laid out
      // as three characters.
      if (size_t tag = ReadTag(text, at)) {
        at += tag;
        continue;
      }
    }
    // The loop ends only because DecodeUtf8 moves at past what it read.
    uint32_t codepoint = DecodeUtf8(text, at);
    bool marked = !colorStack.empty();
    characters.push_back({codepoint, marked ? colorStack.back() : Color(), marked});
  }
}

// Changes colorStack as it reads, so each tag must be read just once. The length counts both
// brackets: "<color=red>" gives 11.
size_t TextLayout::ReadTag(std::string_view text, size_t at) {
  size_t close = text.find('>', at);
  if (close == std::string_view::npos) return 0;
  std::string_view tag = text.substr(at + 1, close - at - 1);
  if (tag == "/color") {
    // A closing tag with nothing open is still swallowed and draws nothing.
    if (!colorStack.empty()) colorStack.pop_back();
    return close - at + 1;
  }
  constexpr std::string_view open = "color=";
  if (!tag.starts_with(open)) return 0;
  std::string_view value = tag.substr(open.size());
  // The size test keeps a lone quote from making size() - 2 wrap around.
  if (value.size() > 1 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  Color color;
  bool known = value.starts_with('#') ? ParseHexColor(value.substr(1), color) : ParseColorName(value, color);
  if (!known) return 0;
  colorStack.push_back(color);
  return close - at + 1;
}

float TextLayout::Advance(size_t character, float scale) const {
  uint32_t codepoint = characters[character].codepoint;
  if (codepoint == '\n') return 0;
  return font->GlyphFor(codepoint).advance * scale;
}

// Width up to the last character with ink: trailing blanks do not shift alignment.
float TextLayout::InkWidth(size_t first, size_t end, float scale) const {
  // width counts everything and inked stops at the last ink: "ab" and two blanks, each 10 wide,
  // give 20, not 40.
  float width = 0, inked = 0;
  for (size_t i = first; i < end; ++i) {
    width += Advance(i, scale);
    if (!IsBlank(characters[i].codepoint) && characters[i].codepoint != '\n') inked = width;
  }
  return inked;
}

// Greedy wrapping. A line covers first up to but excluding end, and its closing blank or '\n'
// belongs to it. With advances of 10 and maxWidth 50, "aaa bbb" overflows at the second b: the
// first line takes characters 0 to 3 with ink width 30, and the next starts at 4.
void TextLayout::BreakLines(float scale, float maxWidth, bool wrap) {
  lines.clear();
  size_t first = 0;
  float width = 0;
  size_t breakAfter = SIZE_MAX;  // last blank of the line
  for (size_t i = 0; i < characters.size(); ++i) {
    uint32_t codepoint = characters[i].codepoint;
    if (codepoint == '\n') {
      lines.push_back({first, i + 1, InkWidth(first, i, scale)});
      first = i + 1;
      width = 0;
      breakAfter = SIZE_MAX;
      continue;
    }
    float advance = Advance(i, scale);
    // Blanks never start a wrap, so they may hang over the edge, and a word with no blank before
    // it on its line runs past maxWidth unbroken.
    if (wrap && !IsBlank(codepoint) && width + advance > maxWidth && breakAfter != SIZE_MAX) {
      lines.push_back({first, breakAfter + 1, InkWidth(first, breakAfter + 1, scale)});
      first = breakAfter + 1;
      width = 0;
      // The characters between the break and i have moved to the new line, so their width is
      // counted again; i itself is added below.
      for (size_t j = first; j < i; ++j) width += Advance(j, scale);
      breakAfter = SIZE_MAX;
    }
    if (IsBlank(codepoint)) breakAfter = i;
    width += advance;
  }
  // The rest is pushed even when empty, so an empty text has one line and a text ending in '\n'
  // has an empty last one.
  lines.push_back({first, characters.size(), InkWidth(first, characters.size(), scale)});
}

void TextLayout::Place(const TextSettings& settings, Vector2 rectSize) {
  glyphs.clear();
  float scale = settings.fontSize / Font::BakeSize;
  float lineHeight = font->LineHeight() * scale * settings.lineSpacing;
  float textHeight = lineHeight * static_cast<float>(lines.size());
  // This relies on the order of TextAlignment, three columns to a row: Right is 5, so column 2 and
  // row 1.
  int column = static_cast<int>(settings.alignment) % 3;
  int row = static_cast<int>(settings.alignment) / 3;
  // y points up, so top is a height above the bottom edge: a 40 high text in a 100 high rectangle
  // starts at 100, 70 or 40.
  float top = row == 0 ? rectSize.y : row == 1 ? (rectSize.y + textHeight) * 0.5f : textHeight;
  float baseline = top - font->Ascent() * scale;
  for (const Line& line : lines) {
    float x = column == 0 ? 0 : column == 1 ? (rectSize.x - line.width) * 0.5f : rectSize.x - line.width;
    for (size_t i = line.first; i < line.end; ++i) {
      const Character& c = characters[i];
      const Glyph& glyph = font->GlyphFor(c.codepoint);
      if (c.codepoint != '\n' && !IsBlank(c.codepoint) && glyph.hasInk) {
        Vector2 pen(x, baseline);
        glyphs.push_back({pen + glyph.offsetMin * scale, pen + glyph.offsetMax * scale, glyph.uvMin, glyph.uvMax, c.color,
                          c.marked, static_cast<int32_t>(i)});
      }
      x += Advance(i, scale);
    }
    baseline -= lineHeight;
  }
}

}  // namespace Engine
