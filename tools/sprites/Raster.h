#pragma once
// Paints layers of shapes into an RGBA picture, 4x4 samples a pixel.
#include <array>
#include <cstdint>
#include <span>

#include "Shape.h"
#include "engine/render/Renderer.h"

namespace Sprites {

using Rgba = std::array<uint8_t, 4>;

struct Layer {
  Shape shape;
  Rgba fill;
};

// Each sample takes the fill of the last layer covering it. A pixel's colour is the
// alpha-weighted mean of its covered samples, so edges fade out rather than darken.
Engine::Pixels Render(int width, int height, std::span<const Layer> layers);

}  // namespace Sprites
