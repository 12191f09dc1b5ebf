#include "engine/ui/Image.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr int Octants = 8;

// Point of the square [-1, 1]^2 in the direction `turns` (fraction of a clockwise turn from
// straight up) from its centre: on the square's edge, so octant ends hit corners and edge middles.
Vector2 SquareEdgePoint(float turns) {
  float angle = turns * 2.0f * std::numbers::pi_v<float>;
  Vector2 direction(std::sin(angle), std::cos(angle));
  return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

}  // namespace

void Image::Draw(UiDrawList& list, const UiRect& rect, const UiPlacement& toScreen, float alpha) {
  Color tint = color;
  tint.a *= alpha;
  const UiTexture* texture = sprite ? &sprite->Texture() : nullptr;
  float fill = fillAmount;
  if (fill <= 0) return;
  if (fillMethod == FillMethod::Radial360 && fill < 1) {
    DrawRadial(list, rect, toScreen, tint);
    return;
  }
  UiRect shown = rect;
  Vector2 uvMin(0, 1), uvMax(1, 0);  // texture v runs downwards
  if (fillMethod == FillMethod::Horizontal) {
    shown.max.x = rect.min.x + rect.Size().x * fill;
    uvMax.x = fill;
  } else {
    shown.max.y = rect.min.y + rect.Size().y * fill;
    uvMax.y = 1 - fill;
  }
  list.AddRect(texture, toScreen.Apply(shown.min), toScreen.Apply(shown.max), uvMin, uvMax, tint);
}

// One triangle per octant (a quad whose last corners coincide), the last one cut at the fill.
void Image::DrawRadial(UiDrawList& list, const UiRect& rect, const UiPlacement& toScreen, const Color& tint) const {
  const UiTexture* texture = sprite ? &sprite->Texture() : nullptr;
  auto vertex = [&](Vector2 square) {
    Vector2 unit = (square + Vector2(1, 1)) * 0.5f;  // 0..1 across the rectangle, y up
    Vector2 local = rect.min + rect.Size() * unit;
    return UiVertex{toScreen.Apply(local), {unit.x, 1 - unit.y}, tint};
  };
  UiVertex centre = vertex({0, 0});
  float end = fillAmount;
  for (int octant = 0; octant < Octants; ++octant) {
    float from = static_cast<float>(octant) / Octants;
    if (from >= end) break;
    float to = std::min(static_cast<float>(octant + 1) / Octants, end);
    UiVertex a = vertex(SquareEdgePoint(from));
    UiVertex b = vertex(SquareEdgePoint(to));
    list.AddQuad(texture, UiQuad{{centre, b, a, a}});
  }
}

}  // namespace Engine
