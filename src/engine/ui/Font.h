#pragma once
// A TrueType font baked once into a glyph atlas (stb_truetype) for text labels: Basic Latin
// and Latin-1 (U+0020..U+00FF) at BakeSize pixels with 2x2 oversampling. Content names a
// font by its .ttf path; labels without one use Default(), DejaVu Sans.
#include <array>
#include <filesystem>
#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/UiTexture.h"

namespace Engine {

struct Glyph {
  Vector2 uvMin{0, 0};      // atlas point at the glyph's bottom-left corner
  Vector2 uvMax{0, 0};      // and at its top-right corner
  Vector2 offsetMin{0, 0};  // bottom-left corner from the pen on the baseline, pixels, y up
  Vector2 offsetMax{0, 0};  // top-right corner
  float advance = 0;        // pen movement, pixels
  bool hasInk = false;      // false for blanks: nothing to draw
};

class Font final : public Asset {
  ENGINE_ASSET(Font, "Engine.Font")
 public:
  static constexpr float BakeSize = 48;
  static constexpr uint32_t FirstCodepoint = 0x20;
  static constexpr uint32_t LastCodepoint = 0xFF;
  static constexpr int AtlasSize = 1024;
  static constexpr const char* DefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  template <class V>
  void Reflect(V&) {}

  // Bakes the font file; throws ContentError naming path when it cannot.
  static std::unique_ptr<Font> LoadTtf(const std::string& path, const std::filesystem::path& file);
  // DejaVu Sans, baked on first use and kept for the process.
  static Font& Default();

  // Code points outside the atlas show as '?'.
  const Glyph& GlyphFor(uint32_t codepoint) const;
  float Ascent() const { return ascent; }  // pixels above the baseline at BakeSize
  float Descent() const { return descent; }  // below it (negative)
  float LineHeight() const { return ascent - descent + lineGap; }
  const UiTexture& Atlas() const { return atlas; }

 private:
  std::array<Glyph, LastCodepoint - FirstCodepoint + 1> glyphs{};
  float ascent = 0;
  float descent = 0;
  float lineGap = 0;
  UiTexture atlas;
};

}  // namespace Engine
