#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {
constexpr size_t ReservedQuads = 4096;
constexpr size_t ReservedBatches = 256;
// Splitting costs up to two more draw calls; only a large panel (a screen's backdrop, a card)
// saves more in texture fetches than they cost.
constexpr float SplitFromSolidArea = 32768;
constexpr float Unbounded = std::numeric_limits<float>::infinity();

// The texture coordinates (in texels) whose linear sample reads only texels of the run: the
// two texels around the sample must both lie in it, and the clamped edge stands in for
// anything beyond a run that reaches it.
void SampleRange(UiTexelRun run, int size, float& low, float& high) {
  low = run.first == 0 ? -Unbounded : static_cast<float>(run.first) + 0.5f;
  high = run.end == size ? Unbounded : static_cast<float>(run.end) - 0.5f;
}

}  // namespace

// One axis of a split rectangle: four screen edges (outer, inner, inner, outer) and the
// texture coordinate at each; the middle span samples only white texels (empty if none).
struct UiDrawList::Cuts {
  float at[4];
  float uv[4];

  Cuts(float from, float to, float uvFrom, float uvTo, UiTexelRun run, int texels) {
    at[0] = from;
    at[3] = to;
    uv[0] = uvFrom;
    uv[3] = uvTo;
    float low = 0, high = 0;
    SampleRange(run, texels, low, high);
    const float perUnit = (uvTo - uvFrom) * static_cast<float>(texels) / (to - from);
    float a = from, b = from;
    if (!run.Empty() && perUnit != 0) {
      const float start = uvFrom * static_cast<float>(texels);
      a = from + (low - start) / perUnit;
      b = from + (high - start) / perUnit;
      if (a > b) std::swap(a, b);
      a = std::clamp(a, from, to);
      b = std::clamp(b, from, to);
    }
    at[1] = a;
    at[2] = b;
    for (int i = 1; i < 3; ++i) uv[i] = uvFrom + (at[i] - from) / (to - from) * (uvTo - uvFrom);
  }
  float Span(int i) const { return at[i + 1] - at[i]; }
};

UiDrawList::UiDrawList() {
  quads.reserve(ReservedQuads);
  batches.reserve(ReservedBatches);
}

void UiDrawList::Clear(Vector2 size) {
  screenSize = size;
  quads.clear();
  batches.clear();
}

void UiDrawList::AddRect(const UiTexture* texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                         const Color& color) {
  if (texture && AddSplit(*texture, min, max, uvMin, uvMax, color)) return;
  AddPlainRect(texture, min, max, uvMin, uvMax, color);
}

// A 3 × 3 grid of the rectangle: every cell in the middle row or column is solid.
bool UiDrawList::AddSplit(const UiTexture& texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                          const Color& color) {
  if (!(max.x > min.x && max.y > min.y)) return false;
  const Cuts x(min.x, max.x, uvMin.x, uvMax.x, texture.WhiteColumns(), texture.Width());
  const Cuts y(min.y, max.y, uvMin.y, uvMax.y, texture.WhiteRows(), texture.Height());
  const float corners = (x.Span(0) + x.Span(2)) * (y.Span(0) + y.Span(2));
  if ((max.x - min.x) * (max.y - min.y) - corners < SplitFromSolidArea) return false;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      if (x.Span(column) <= 0 || y.Span(row) <= 0) continue;
      const bool solid = row == 1 || column == 1;
      AddPlainRect(solid ? nullptr : &texture, {x.at[column], y.at[row]}, {x.at[column + 1], y.at[row + 1]},
                   {x.uv[column], y.uv[row]}, {x.uv[column + 1], y.uv[row + 1]}, color);
    }
  return true;
}

void UiDrawList::AddPlainRect(const UiTexture* texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                              const Color& color) {
  UiQuad quad{{{min, uvMin, color},
               {{max.x, min.y}, {uvMax.x, uvMin.y}, color},
               {max, uvMax, color},
               {{min.x, max.y}, {uvMin.x, uvMax.y}, color}}};
  AddQuad(texture, quad);
}

void UiDrawList::BlendColorsSince(size_t firstQuad, const Color& to) {
  for (size_t i = firstQuad; i < quads.size(); ++i)
    for (UiVertex& vertex : quads[i].corners) {
      Color& c = vertex.color;
      c = {c.r + (to.r - c.r) * to.a, c.g + (to.g - c.g) * to.a, c.b + (to.b - c.b) * to.a, c.a};
    }
}

void UiDrawList::AddQuad(const UiTexture* texture, const UiQuad& quad) {
  if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, quads.size(), 0});
  quads.push_back(quad);
  ++batches.back().quadCount;
}

}  // namespace Engine
