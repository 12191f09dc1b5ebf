/*
 * Paints the quads batch by batch in list order, since later quads blend over earlier ones. Each
 * quad becomes two triangles sharing the diagonal from corner 0 to corner 2. DrawTriangle tests
 * pixel centres against the three edges, and the same edge values then weight the corners' uv and
 * tint before Sample and Blend finish the pixel.
 */
#include "engine/ui/UiRasterizer.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Twice the signed area of a, b, p: positive when p lies to the left of the way from a to b (y
// up).
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Top-left rule for a counter-clockwise triangle (y up): pixels on a left or top edge belong
// to it, so two triangles sharing an edge never blend the same pixel twice.
bool OwnsEdge(Vector2 a, Vector2 b) { return (a.y == b.y && b.x < a.x) || b.y < a.y; }

bool Inside(float weight, bool ownsEdge) { return weight > 0 || (weight == 0 && ownsEdge); }

Color Sample(const UiTexture* texture, Vector2 uv) {
  // An empty texture would otherwise give clamp an upper bound of -1, below its lower bound.
  if (!texture || texture->Width() == 0) return Color();
  // A uv of 1 falls one past the end (64 in a texture 64 wide), so it is clamped to the last
  // texel.
  int x = std::clamp(static_cast<int>(uv.x * texture->Width()), 0, texture->Width() - 1);
  int y = std::clamp(static_cast<int>(uv.y * texture->Height()), 0, texture->Height() - 1);
  const uint8_t* t = &texture->Rgba()[(static_cast<size_t>(y) * texture->Width() + x) * 4];
  return {t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, t[3] / 255.0f};
}

// The source colour is not premultiplied; it is scaled by its alpha here. A channel of 1 at alpha
// 0.5 over 100 gives 127.5 + 50, rounded to 178.
void Blend(uint8_t* pixel, const Color& source) {
  float a = Math::Clamp01(source.a);
  float channels[3] = {source.r, source.g, source.b};
  for (int i = 0; i < 3; ++i)
    pixel[i] = static_cast<uint8_t>(std::lround(Math::Clamp01(channels[i]) * 255 * a + pixel[i] * (1 - a)));
  pixel[3] = static_cast<uint8_t>(std::lround(255 * a + pixel[3] * (1 - a)));
}

}  // namespace

void UiRasterizer::Draw(const UiDrawList& list, Pixels& target) {
  // A target that already has pixels keeps its size and content; its rgba must hold width * height
  // * 4 bytes, as DrawTriangle indexes by them.
  if (target.rgba.empty()) {
    target.width = static_cast<int>(list.ScreenSize().x);
    target.height = static_cast<int>(list.ScreenSize().y);
    target.rgba.assign(static_cast<size_t>(target.width) * target.height * 4, 0);
  }
  for (const UiBatch& batch : list.Batches())
    for (size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
      const UiVertex* v = list.Quads()[q].corners;
      DrawTriangle(v[0], v[1], v[2], batch.texture, target);
      DrawTriangle(v[0], v[2], v[3], batch.texture, target);
    }
}

void UiRasterizer::DrawTriangle(const UiVertex& a, const UiVertex& b0, const UiVertex& c0, const UiTexture* texture,
                                Pixels& target) {
  float area = Cross(a.position, b0.position, c0.position);
  // A triangle without area covers nothing and would divide by zero below.
  if (area == 0) return;
  // Swapping two corners turns a clockwise triangle counter-clockwise, which the inside test and
  // the edge rule both expect.
  const UiVertex& b = area > 0 ? b0 : c0;
  const UiVertex& c = area > 0 ? c0 : b0;
  area = std::abs(area);
  float minX = std::min({a.position.x, b.position.x, c.position.x});
  float maxX = std::max({a.position.x, b.position.x, c.position.x});
  float minY = std::min({a.position.y, b.position.y, c.position.y});
  float maxY = std::max({a.position.y, b.position.y, c.position.y});
  // Clamped to the target; a triangle wholly outside leaves an empty range.
  int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(target.width - 1, static_cast<int>(std::ceil(maxX)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(target.height - 1, static_cast<int>(std::ceil(maxY)));
  // Each flag belongs to the edge opposite its corner, as the weights do.
  bool ownsA = OwnsEdge(b.position, c.position), ownsB = OwnsEdge(c.position, a.position), ownsC = OwnsEdge(a.position, b.position);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Vector2 p(x + 0.5f, y + 0.5f);
      float wa = Cross(b.position, c.position, p), wb = Cross(c.position, a.position, p), wc = Cross(a.position, b.position, p);
      if (!Inside(wa, ownsA) || !Inside(wb, ownsB) || !Inside(wc, ownsC)) continue;
      // The weights now sum to 1. For corners (0,0), (4,0), (0,4) and the pixel centre (0.5,0.5)
      // the area is 16 and the weights 12, 2 and 2 become 0.75, 0.125 and 0.125.
      wa /= area, wb /= area, wc /= area;
      Vector2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
      Color tint(a.color.r * wa + b.color.r * wb + c.color.r * wc, a.color.g * wa + b.color.g * wb + c.color.g * wc,
                 a.color.b * wa + b.color.b * wb + c.color.b * wc, a.color.a * wa + b.color.a * wb + c.color.a * wc);
      Color texel = Sample(texture, uv);
      // Screen rows run bottom-up, picture rows top-down.
      uint8_t* pixel = &target.rgba[(static_cast<size_t>(target.height - 1 - y) * target.width + x) * 4];
      Blend(pixel, {tint.r * texel.r, tint.g * texel.g, tint.b * texel.b, tint.a * texel.a});
    }
}

}  // namespace Engine
