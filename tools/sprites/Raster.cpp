/*
 * Renders layered shapes to RGBA bytes by supersampling. Render walks the picture row by row,
 * Pixel samples a grid of points in each pixel, and FillAt picks the layer that shows at a point.
 * A translucent fill replaces what lies under it at that point instead of blending with it.
 */
#include "Raster.h"

#include <cmath>

namespace Sprites {
namespace {

constexpr int SamplesPerSide = 4;
constexpr int Samples = SamplesPerSide * SamplesPerSide;

const Rgba* FillAt(std::span<const Layer> layers, Point p) {
  // The topmost layer that covers the point; clang's ranges reject std::span here.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
    if (layer->shape(p)) return &layer->fill;
  return nullptr;
}

// Halves round to even, as the committed sprites were made.
uint8_t Channel(double value) { return static_cast<uint8_t>(std::nearbyint(value)); }

Rgba Pixel(std::span<const Layer> layers, int px, int py) {
  constexpr double Step = 1.0 / SamplesPerSide;
  std::array<double, 4> sum{};
  for (int sy = 0; sy < SamplesPerSide; ++sy)
    for (int sx = 0; sx < SamplesPerSide; ++sx) {
      // Samples sit at the centres of their grid cells, at 0.125, 0.375, 0.625 and 0.875 of the
      // pixel.
      const Rgba* fill = FillAt(layers, {px + (sx + 0.5) * Step, py + (sy + 0.5) * Step});
      if (!fill) continue;
      const double alpha = (*fill)[3] / 255.0;
      for (int i = 0; i < 3; ++i) sum[i] += (*fill)[i] * alpha;
      sum[3] += alpha;
    }
  const double alpha = sum[3] / Samples;
  // Also keeps the divisions by sum[3] below from being zero by zero.
  if (alpha <= 0) return {0, 0, 0, 0};
  // With 8 of 16 samples opaque red, red stays 8 * 255 / 8 = 255 while alpha is 127.5, rounded to
  // 128.
  return {Channel(sum[0] / sum[3]), Channel(sum[1] / sum[3]), Channel(sum[2] / sum[3]), Channel(alpha * 255)};
}

}  // namespace

Engine::Pixels Render(int width, int height, std::span<const Layer> layers) {
  Engine::Pixels picture{width, height, {}};
  picture.rgba.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px) {
      const Rgba pixel = Pixel(layers, px, py);
      picture.rgba.insert(picture.rgba.end(), pixel.begin(), pixel.end());
    }
  return picture;
}

}  // namespace Sprites
