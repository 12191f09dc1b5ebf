#include <gtest/gtest.h>

#include <vector>

#include "Raster.h"
#include "Shape.h"

namespace {

using namespace Sprites;

struct InsideCase {
  const char* where;
  Shape shape;
  Point point;
  bool inside;
};

// A chevron with a notch cut into its top edge between x 4 and 6.
Shape Chevron() { return Polygon({{0, 0}, {4, 0}, {5, 3}, {6, 0}, {10, 0}, {5, 10}}); }

TEST(SpriteShapes, TellInsideFromOutside) {
  const Shape crescent = Without(Circle({0, 0}, 10), Circle({4, 0}, 8));
  const InsideCase cases[] = {
      {"chevron's left arm", Chevron(), {2, 1}, true},
      {"chevron's right arm", Chevron(), {8, 1}, true},
      {"chevron's notch", Chevron(), {5, 1}, false},
      {"chevron's body", Chevron(), {5, 5}, true},
      {"left of the chevron's closing edge", Chevron(), {0.2, 1}, false},
      {"right of the chevron's slanted edge", Chevron(), {9.8, 1}, false},
      {"below the chevron's tip", Chevron(), {5, 10.5}, false},
      {"rounded corner's cut-off", RoundedRect(100, 40, 10), {1, 1}, false},
      {"just inside a rounded corner", RoundedRect(100, 40, 10), {3.5, 3.5}, true},
      {"rounded rectangle's side", RoundedRect(100, 40, 10), {0.5, 20}, true},
      {"rounded rectangle's top", RoundedRect(100, 40, 10), {50, 0.5}, true},
      {"ellipse's long axis", Ellipse({0, 0}, 20, 5), {19.5, 0}, true},
      {"ellipse's short axis beyond", Ellipse({0, 0}, 20, 5), {0, 5.5}, false},
      {"crescent's rim", crescent, {-9, 0}, true},
      {"crescent's cut-out", crescent, {2, 0}, false},
      {"on the line of Above", Above(3), {0, 3}, false},
      {"on the line of Below", Below(3), {0, 3}, false},
      {"inside both", Both(Above(3), Below(1)), {0, 2}, true},
      {"outside one of both", Both(Above(3), Below(1)), {0, 0.5}, false},
      {"on a rectangle's corner", Rect({1, 1}, {2, 2}), {2, 2}, true},
  };
  for (const InsideCase& c : cases) EXPECT_EQ(c.shape(c.point), c.inside) << c.where;
}

Rgba PixelOf(const Engine::Pixels& picture, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
  return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2], picture.rgba[at + 3]};
}

struct EdgeCase {
  double edge;     // the right edge of a rectangle from x 0, falling in the second pixel
  uint8_t alpha;  // that pixel's alpha: its covered share of 16 samples
};

TEST(SpriteRaster, AnEdgeFadesByTheShareOfSamplesItCovers) {
  const Rgba fill{200, 100, 50, 255};
  for (const EdgeCase& c : {EdgeCase{1.1, 0}, {1.2, 64}, {1.5, 128}, {1.8, 191}, {1.9, 255}}) {
    const std::vector<Layer> layers = {{Rect({0, 0}, {c.edge, 1}), fill}};
    const Engine::Pixels picture = Render(3, 1, layers);
    ASSERT_EQ(picture.rgba.size(), 3u * 4);
    EXPECT_EQ(PixelOf(picture, 0, 0), fill) << c.edge;
    // The colour stays the fill's; only alpha fades, so the edge does not darken when blended.
    const Rgba expected = c.alpha ? Rgba{200, 100, 50, c.alpha} : Rgba{0, 0, 0, 0};
    EXPECT_EQ(PixelOf(picture, 1, 0), expected) << c.edge;
    EXPECT_EQ(PixelOf(picture, 2, 0), (Rgba{0, 0, 0, 0})) << c.edge;
  }
}

TEST(SpriteRaster, LaterLayersCoverEarlierOnesAndAPixelMixesWhatItsSamplesSee) {
  // Rows: the lower layer alone; the upper layer covering the right half of the pixel;
  // a translucent upper layer on the right half.
  const std::vector<Layer> layers = {
      {Rect({0, 0}, {1, 3}), {10, 20, 30, 255}},
      {Rect({0.5, 1}, {1, 2}), {30, 60, 90, 255}},
      {Rect({0.5, 2}, {1, 3}), {250, 200, 150, 51}},
  };
  const Engine::Pixels picture = Render(1, 3, layers);
  EXPECT_EQ(PixelOf(picture, 0, 0), (Rgba{10, 20, 30, 255}));
  EXPECT_EQ(PixelOf(picture, 0, 1), (Rgba{20, 40, 60, 255}));
  // Colours weigh by alpha (1 against 0.2 on eight samples each); the pixel's alpha is the mean.
  EXPECT_EQ(PixelOf(picture, 0, 2), (Rgba{50, 50, 50, 153}));
}

}  // namespace
