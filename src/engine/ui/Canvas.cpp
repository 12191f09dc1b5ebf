#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LiveList.h"

namespace Engine {

float Canvas::ScaleFactor(Vector2 screenSize, Vector2 referenceResolution) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
  float match = Math::Clamp01(matchWidthOrHeight);
  float widthLog = std::log2(screenSize.x / referenceResolution.x);
  float heightLog = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(widthLog + (heightLog - widthLog) * match);
}

void Canvas::Ordered(std::vector<Canvas*>& out) {
  out.assign(LiveList<Canvas>::All().begin(), LiveList<Canvas>::All().end());
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void Canvas::OnEnable() { LiveList<Canvas>::Add(this); }
void Canvas::OnDisable() { LiveList<Canvas>::Remove(this); }

}  // namespace Engine
