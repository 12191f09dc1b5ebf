#pragma once
// An axis-aligned rectangle: min is the bottom-left corner, max the top-right (y up).
#include "engine/core/Math.h"

namespace Engine {

struct UiRect {
  Vector2 min{0, 0};
  Vector2 max{0, 0};

  Vector2 Size() const { return max - min; }
  Vector2 Center() const { return (min + max) * 0.5f; }
  // Edges count as inside, so neighbouring rectangles leave no gap for a pointer.
  bool Contains(Vector2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  bool operator==(const UiRect&) const = default;
};

// Maps a rectangle's local (layout) coordinates to screen pixels: screen = offset + scale * local.
// UI placement has no rotation, so a per-axis scale and an offset say it all.
struct UiPlacement {
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};

  Vector2 Apply(Vector2 local) const { return offset + scale * local; }
  UiRect Apply(const UiRect& local) const { return {Apply(local.min), Apply(local.max)}; }
  // This placement followed by a scale of the local space about pivot.
  UiPlacement ScaledAbout(Vector2 pivot, Vector2 localScale) const {
    return {offset + scale * pivot * (Vector2(1, 1) - localScale), scale * localScale};
  }
};

}  // namespace Engine
