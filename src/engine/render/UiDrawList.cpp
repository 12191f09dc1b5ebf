#include "engine/render/UiDrawList.h"

namespace Engine {
namespace {
constexpr size_t ReservedQuads = 4096;
constexpr size_t ReservedBatches = 256;
}  // namespace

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
