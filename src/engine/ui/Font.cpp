/*
 * Bakes a TrueType file into one square atlas and a table of glyph metrics indexed by code point.
 * LoadTtf reads the file, packs the coverage, then converts the packer's y-down boxes to the y-up
 * corners that Glyph holds. Default keeps one such font in a function static, and GlyphFor looks
 * glyphs up in the table.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <stb_truetype.h>

#include "engine/content/ContentError.h"

namespace Engine {
namespace {

constexpr int Oversampling = 2;
// Both ends are included: 0xFF - 0x20 + 1 = 224 glyphs.
constexpr int GlyphCount = static_cast<int>(Font::LastCodepoint - Font::FirstCodepoint + 1);

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Coverage becomes the alpha of white texels, so a label's colour tints them.
std::vector<uint8_t> WhiteWithAlpha(const std::vector<unsigned char>& coverage) {
  std::vector<uint8_t> rgba(coverage.size() * 4, 255);
  for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
  return rgba;
}

}  // namespace

std::unique_ptr<Font> Font::LoadTtf(const std::string& path, const std::filesystem::path& file) {
  std::string display = file.generic_string();
  std::vector<unsigned char> data = ReadFile(file);
  stbtt_fontinfo info;
  // The empty test must come first, since finding the font offset already reads from the data.
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
    throw ContentError::At(display, "", "not a readable TrueType font");
  std::vector<unsigned char> coverage(static_cast<size_t>(AtlasSize) * AtlasSize);
  std::vector<stbtt_packedchar> packed(GlyphCount);
  stbtt_pack_context pack;
  // One texel of padding keeps neighbouring glyphs from bleeding into each other when the atlas is
  // sampled with filtering.
  stbtt_PackBegin(&pack, coverage.data(), AtlasSize, AtlasSize, 0, 1, nullptr);
  stbtt_PackSetOversampling(&pack, Oversampling, Oversampling);
  bool fitted = stbtt_PackFontRange(&pack, data.data(), 0, BakeSize, FirstCodepoint, GlyphCount, packed.data()) != 0;
  stbtt_PackEnd(&pack);
  if (!fitted) throw ContentError::At(display, "", "the glyphs do not fit the font atlas");

  auto font = std::make_unique<Font>();
  font->SetName(std::filesystem::path(path).stem().string());
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  // This scale makes ascent minus descent span BakeSize, so the line height comes to 48 plus the
  // scaled line gap.
  float scale = stbtt_ScaleForPixelHeight(&info, BakeSize);
  font->ascent = ascent * scale;
  font->descent = descent * scale;
  font->lineGap = lineGap * scale;
  for (int i = 0; i < GlyphCount; ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph& g = font->glyphs[i];
    // Atlas rows run downwards, so the glyph's bottom edge is y1 and its top edge y0.
    g.uvMin = Vector2(p.x0, p.y1) / static_cast<float>(AtlasSize);
    g.uvMax = Vector2(p.x1, p.y0) / static_cast<float>(AtlasSize);
    // Offsets are negated to point up: yoff -30 and yoff2 5 become a top of 30 and a bottom of -5.
    // They are in unoversampled pixels, unlike the atlas box.
    g.offsetMin = Vector2(p.xoff, -p.yoff2);
    g.offsetMax = Vector2(p.xoff2, -p.yoff);
    g.advance = p.xadvance;
    g.hasInk = p.x1 > p.x0 && p.y1 > p.y0;
  }
  font->atlas.SetPixels(AtlasSize, AtlasSize, WhiteWithAlpha(coverage));
  return font;
}

Font& Font::Default() {
  static std::unique_ptr<Font> font;
  // If loading throws, the pointer stays null and the next call tries again.
  if (!font) {
    if (!std::filesystem::exists(DefaultFile))
      throw ContentError::At(DefaultFile, "", "the default font is missing; install Debian's fonts-dejavu-core");
    font = LoadTtf("DejaVuSans.ttf", DefaultFile);
  }
  return *font;
}

// The replacement is itself in the table: '?' is 0x3F, index 31.
const Glyph& Font::GlyphFor(uint32_t codepoint) const {
  if (codepoint < FirstCodepoint || codepoint > LastCodepoint) codepoint = '?';
  return glyphs[codepoint - FirstCodepoint];
}

}  // namespace Engine
