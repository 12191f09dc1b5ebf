#pragma once
// A small software rasteriser of a UI draw list into an RGBA8 picture (top row first):
// triangles with a top-left fill rule, nearest texel sampling, source-alpha blending. It is
// the headless picture of the UI and what pixel tests look at.
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"

namespace Engine {

class UiRasterizer {
 public:
  // Draws the list over target's pixels (sized to the list's screen when empty).
  static void Draw(const UiDrawList& list, Pixels& target);

 private:
  static void DrawTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiTexture* texture, Pixels& target);
};

}  // namespace Engine
