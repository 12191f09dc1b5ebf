/*
 * Computes the screen-to-layout scale and the drawing order of live canvases, which enter and
 * leave the shared LiveList as they are enabled and disabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/LiveList.h"

namespace Engine {

float Canvas::ScaleFactor(Vector2 screenSize, Vector2 referenceResolution) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
  float widthScale = screenSize.x / referenceResolution.x;
  float heightScale = screenSize.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(widthScale, heightScale);
    case ScreenMatchMode::Shrink: return std::max(widthScale, heightScale);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // The blend is done on logarithms so that opposite ratios cancel: width scale 2 and height scale
  // 0.5 at match 0.5 give logs 1 and -1, mean 0, scale 1, where a plain average would give 1.25.
  float match = Math::Clamp01(matchWidthOrHeight);
  float widthLog = std::log2(widthScale);
  float heightLog = std::log2(heightScale);
  return std::exp2(widthLog + (heightLog - widthLog) * match);
}

void Canvas::Ordered(std::vector<Canvas*>& out) {
  out.assign(LiveList<Canvas>::All().begin(), LiveList<Canvas>::All().end());
  // A stable insertion sort: there are few canvases, and std::stable_sort takes a buffer from
  // the heap on every layout.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

void Canvas::OnEnable() { LiveList<Canvas>::Add(this); }
void Canvas::OnDisable() { LiveList<Canvas>::Remove(this); }

}  // namespace Engine
