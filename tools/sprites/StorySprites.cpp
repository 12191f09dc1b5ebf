/*
 * Describes the panel's sprites as lists of coloured shapes and hands them to Render. Both
 * portraits go through Portrait, which fixes the head, neck, shoulders and eyes and takes colours,
 * hair and extra layers from a PortraitLook. StorySprites exposes a table pairing file names with
 * drawing functions, so nothing is drawn until a caller runs an entry.
 */
#include "StorySprites.h"

#include <utility>
#include <vector>

#include "Raster.h"

namespace Sprites {
namespace {

constexpr Rgba White{255, 255, 255, 255};
constexpr Rgba EyeColour{40, 32, 30, 255};

// What sets one portrait apart from another. Shapes use the pixel coordinates of the 256 x 256
// picture, and within each list a later layer hides an earlier one.
struct PortraitLook {
  Rgba background, skin, clothes;
  Shape hair;
  Rgba hairColour;
  std::vector<Layer> behindFace;  // between the neck and the face
  std::vector<Layer> front;       // over the eyes
};

// Stacks the layers from back to front, since the last one covering a sample wins; the order of
// the inserts is the order of depth.
Engine::Pixels Portrait(PortraitLook look) {
  constexpr int Size = 256;
  // Radius 124 around the middle leaves a margin of 4 pixels on each side. The shoulders' ellipse
  // reaches past the disc and the picture's lower edge, so it is cut to this shape.
  const Shape frame = Circle({128, 128}, 124);
  std::vector<Layer> layers = {
      {frame, look.background},
      {Both(Ellipse({128, 262}, 104, 84), frame), look.clothes},  // shoulders
      {Rect({112, 150}, {144, 190}), look.skin},                  // neck
  };
  layers.insert(layers.end(), look.behindFace.begin(), look.behindFace.end());
  layers.insert(layers.end(), {
                                  {Ellipse({128, 112}, 52, 60), look.skin},  // face
                                  {Ellipse({74, 116}, 9, 14), look.skin},    // ears
                                  {Ellipse({182, 116}, 9, 14), look.skin},
                                  {std::move(look.hair), look.hairColour},
                                  {Circle({108, 112}, 6), EyeColour},
                                  {Circle({148, 112}, 6), EyeColour},
                              });
  layers.insert(layers.end(), look.front.begin(), look.front.end());
  return Render(Size, Size, layers);
}

Engine::Pixels Boss() {
  constexpr Rgba Grey{150, 150, 158, 255};
  // On the centre line the hair runs from y 46 to 70: its ellipse starts at 80 - 34, and the
  // cut-out opens the forehead from 92 - 22.
  return Portrait({
      .background = {70, 116, 190, 255},
      .skin = {232, 190, 160, 255},
      .clothes = {46, 52, 70, 255},
      .hair = Without(Both(Ellipse({128, 80}, 56, 34), Above(84)), Ellipse({128, 92}, 40, 22)),
      .hairColour = Grey,
      .behindFace = {},
      .front =
          {
              {Polygon({{108, 190}, {148, 190}, {128, 236}}), {236, 238, 242, 255}},                        // collar
              {Polygon({{122, 194}, {134, 194}, {138, 240}, {128, 250}, {118, 240}}), {178, 36, 44, 255}},  // tie
              {Ellipse({128, 142}, 22, 7), Grey},                                                           // moustache
              {Rect({96, 96}, {120, 100}), Grey},                                                           // brows
              {Rect({136, 96}, {160, 100}), Grey},
              {Ellipse({128, 158}, 10, 3), {150, 70, 70, 255}},  // mouth
          },
  });
}

Engine::Pixels Dere() {
  constexpr Rgba Orange{236, 122, 36, 255};
  constexpr Rgba DarkOrange{200, 96, 24, 255};
  constexpr Rgba Brown{92, 58, 36, 255};
  // The brown disc behind the face is 140 wide against the face's 104, so it shows on both sides.
  // The cap's crown covers the hair down to y 74, leaving a band below it as far as y 100. The
  // smile is the lower half of an ellipse, cut at its centre line.
  return Portrait({
      .background = {88, 176, 120, 255},
      .skin = {244, 204, 170, 255},
      .clothes = Orange,
      .hair = Both(Ellipse({128, 92}, 58, 44), Above(100)),
      .hairColour = Brown,
      .behindFace = {{Ellipse({128, 150}, 70, 70), Brown}},  // hair below the cap, to the neck
      .front =
          {
              {Both(Ellipse({128, 70}, 60, 30), Above(74)), Orange},                   // cap crown
              {Ellipse({156, 76}, 42, 9), DarkOrange},                                 // visor
              {Circle({128, 58}, 8), White},                                           // cap badge
              {Polygon({{110, 190}, {146, 190}, {128, 214}}), {250, 236, 210, 255}},  // shirt
              {Rect({124, 214}, {132, 256}), DarkOrange},                              // zip
              {Both(Ellipse({128, 146}, 18, 12), Below(146)), {150, 60, 60, 255}},     // smile
          },
  });
}

// White so the image's colour tints it; its tip at the bottom middle.
Engine::Pixels BubblePointer() {
  // The span below only points at this local, which lives until Render has returned.
  const Layer pointer{Polygon({{0, 0}, {64, 0}, {32, 64}}), White};
  return Render(64, 64, {&pointer, 1});
}

// In the proportions between a one-line and a two-line bubble, so its rounded corners
// stretch little either way.
Engine::Pixels Bubble() {
  // Radius 34 leaves 100 - 68 = 32 pixels of straight edge on the short sides.
  const Layer body{RoundedRect(410, 100, 34), White};
  return Render(410, 100, {&body, 1});
}

Engine::Pixels ReadyArrow() {
  // Points down, as y grows downwards: a flat top at y 14 and the tip at y 54.
  const Layer arrow{Polygon({{4, 14}, {60, 14}, {32, 54}}), White};
  return Render(64, 64, {&arrow, 1});
}

// A new sprite needs a drawing function above and a row here; the tool's main writes whatever the
// table lists.
constexpr SpriteRecipe Recipes[] = {
    {"portrait_boss.png", &Boss},     {"portrait_dere.png", &Dere}, {"bubble_pointer.png", &BubblePointer},
    {"ready_arrow.png", &ReadyArrow}, {"bubble.png", &Bubble},
};

}  // namespace

// The table has static storage, so the span stays valid after the call.
std::span<const SpriteRecipe> StorySprites() { return Recipes; }

}  // namespace Sprites
