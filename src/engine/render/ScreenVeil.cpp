/*
 * Folds the UI's opening run of untextured, evenly coloured, full-screen quads into one multiply
 * and one add. Leading walks the batches in drawing order and stops at the first textured batch or
 * unsuitable quad, because a later quad must blend over that one.
 */
#include "engine/render/ScreenVeil.h"

#include "engine/render/UiDrawList.h"

namespace Engine {
namespace {

bool SameColor(const UiQuad& quad) {
  for (const UiVertex& v : quad.corners)
    if (v.color != quad.corners[0].color) return false;
  return true;
}

// Corners as UiDrawList::AddRect lays them out, reaching every edge of the screen.
bool CoversScreen(const UiQuad& quad, Vector2 screen) {
  const Vector2 min = quad.corners[0].position, max = quad.corners[2].position;
  return quad.corners[1].position == Vector2(max.x, min.y) && quad.corners[3].position == Vector2(min.x, max.y) &&
         min.x <= 0 && min.y <= 0 && max.x >= screen.x && max.y >= screen.y;
}

}  // namespace

ScreenVeil ScreenVeil::Leading(const UiDrawList& list) {
  ScreenVeil veil;
  const std::vector<UiQuad>& quads = list.Quads();
  for (const UiBatch& batch : list.Batches()) {
    if (batch.texture) break;
    for (size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
      const UiQuad& quad = quads[q];
      if (!SameColor(quad) || !CoversScreen(quad, list.ScreenSize())) return veil;
      // Blending clamps the colour first, as the target holds 0..1.
      const Color& c = quad.corners[0].color;
      const float a = Math::Clamp01(c.a);
      // Blending over rgb * keep + add scales both terms by 1 - a. Black at alpha 0.5, then white
      // at 0.5, takes keep through 1, 0.5, 0.25 and add through 0, 0, 0.5.
      veil.keep *= 1 - a;
      veil.add = veil.add * (1 - a) + Vector3(Math::Clamp01(c.r), Math::Clamp01(c.g), Math::Clamp01(c.b)) * a;
      veil.quads = q + 1;
    }
  }
  return veil;
}

}  // namespace Engine
