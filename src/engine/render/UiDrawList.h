#pragma once
// What the UI draws in one frame: quads in drawing order (later quads on top), grouped into
// batches of consecutive quads that share a texture.
//   - positions: screen pixels, origin at the bottom-left corner, y up (as input reports them);
//   - uv: texture coordinates, (0, 0) the texture's top-left texel corner, (1, 1) bottom-right;
//   - color: straight (not premultiplied) RGBA; a pixel is color * texel, blended over what is
//     below with source alpha (src * a + dst * (1 - a));
//   - texture: null for a solid quad (texel = white), else a sprite's or a font atlas's pixels.
// A quad's corners go counter-clockwise from the bottom-left; draw it as the triangles
// (0, 1, 2) and (0, 2, 3). Radial fills use quads whose last two corners coincide.
// A large rectangle over a texture with an opaque white middle (UiTexture::WhiteRows) is kept
// as solid quads where it samples only white texels and textured ones around them: the same
// pixels, but most of them need no texture fetch.
#include <cstddef>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/UiTexture.h"

namespace Engine {

struct UiVertex {
  Vector2 position{0, 0};
  Vector2 uv{0, 0};
  Color color;
};

struct UiQuad {
  UiVertex corners[4];
};

struct UiBatch {
  const UiTexture* texture = nullptr;
  size_t firstQuad = 0;
  size_t quadCount = 0;
};

class UiDrawList {
 public:
  UiDrawList();

  void Clear(Vector2 screenSize);
  // An axis-aligned quad; uvMin is the texture point at the rectangle's bottom-left corner.
  // It may arrive as several quads (see above).
  void AddRect(const UiTexture* texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color);
  void AddQuad(const UiTexture* texture, const UiQuad& quad);
  // Moves the colour of every quad from firstQuad on towards to's colour by to's alpha (a
  // highlight); the quads keep their own alpha.
  void BlendColorsSince(size_t firstQuad, const Color& to);

  Vector2 ScreenSize() const { return screenSize; }
  const std::vector<UiQuad>& Quads() const { return quads; }
  const std::vector<UiBatch>& Batches() const { return batches; }

 private:
  struct Cuts;
  bool AddSplit(const UiTexture& texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color);
  void AddPlainRect(const UiTexture* texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                    const Color& color);

  Vector2 screenSize{0, 0};
  std::vector<UiQuad> quads;
  std::vector<UiBatch> batches;
};

}  // namespace Engine
