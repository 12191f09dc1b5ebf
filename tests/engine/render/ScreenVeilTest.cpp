/*
 * Checks the shortcut that folds the full-screen solid quads at the start of a UI draw list into
 * one formula, pixel * keep + add. The expected numbers are what ordinary alpha blending of those
 * quads would give. The last test lists the quads that must not be folded, which leave a veil that
 * changes nothing.
 */
#include "engine/render/ScreenVeil.h"

#include <gtest/gtest.h>

#include "engine/render/UiDrawList.h"
#include "engine/render/UiTexture.h"

namespace {

using Engine::Color;
using Engine::ScreenVeil;
using Engine::UiTexture;
using Engine::UiDrawList;
using Engine::Vector2;
using Engine::Vector3;

constexpr Vector2 Screen(300, 500);
constexpr Vector2 Uv0(0, 0), Uv1(1, 1);

// quads is the number of leading quads the veil stands for; a small quad that follows them must
// not be counted.
void ExpectVeil(const ScreenVeil& veil, float keep, const Vector3& add, size_t quads) {
  EXPECT_NEAR(veil.keep, keep, 1e-6f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(veil.add[i], add[i], 1e-6f) << "channel " << i;
  EXPECT_EQ(veil.quads, quads);
}

TEST(ScreenVeilTest, ALeadingFullScreenSolidQuadIsWhatBlendingItWouldDoToEveryPixel) {
  UiDrawList list;
  list.Clear(Screen);
  // Reaches past the screen on two sides, which still counts as covering it. With alpha 0.25 the
  // pixel keeps 0.75 and gains colour * 0.25 = (0.05, 0.1, 0.25), so a red of 1 ends as 0.75 +
  // 0.05 = 0.8.
  list.AddRect(nullptr, Vector2(-4, 0), Screen + Vector2(0, 9), Uv0, Uv1, Color(0.2f, 0.4f, 1.0f, 0.25f));
  list.AddRect(nullptr, Vector2(10, 10), Vector2(20, 20), Uv0, Uv1, Color(1, 1, 1, 1));
  const ScreenVeil veil = ScreenVeil::Leading(list);
  ExpectVeil(veil, 0.75f, {0.05f, 0.1f, 0.25f}, 1);
  const Vector3 seen = veil.Over({1, 0.5f, 0});
  EXPECT_NEAR(seen.x, 0.8f, 1e-6f);
  EXPECT_NEAR(seen.y, 0.475f, 1e-6f);
  EXPECT_NEAR(seen.z, 0.25f, 1e-6f);
}

TEST(ScreenVeilTest, SeveralLeadingBackdropsStackAsBlendingThemInTurnWould) {
  UiDrawList list;
  list.Clear(Screen);
  list.AddRect(nullptr, Vector2(0, 0), Screen, Uv0, Uv1, Color(1, 0, 0, 0.5f));
  list.AddRect(nullptr, Vector2(0, 0), Screen, Uv0, Uv1, Color(0, 0, 1, 0.5f));
  // The first quad gives keep 0.5 and add (0.5, 0, 0). The second halves both and adds its own (0,
  // 0, 0.5), so the order of the quads matters.
  ExpectVeil(ScreenVeil::Leading(list), 0.25f, {0.25f, 0, 0.5f}, 2);
}

// Colours beyond 0..1 are clamped by the target before they blend.
TEST(ScreenVeilTest, ABackdropColourIsClampedAsTheTargetWouldClampIt) {
  UiDrawList list;
  list.Clear(Screen);
  list.AddRect(nullptr, Vector2(0, 0), Screen, Uv0, Uv1, Color(2, -1, 0.5f, 1.5f));
  // Clamping turns the colour into (1, 0, 0.5) with alpha 1, so nothing of the pixel is kept.
  // Unclamped, the alpha of 1.5 would give a keep of -0.5.
  ExpectVeil(ScreenVeil::Leading(list), 0, {1, 0, 0.5f}, 1);
}

TEST(ScreenVeilTest, OnlyAnEvenSolidQuadOverTheWholeScreenBeforeAnyOtherQuadIsAVeil) {
  UiTexture texture;
  texture.SetPixels(1, 1, {255, 0, 0, 255});  // not white, so drawn as sampled
  const Color dim(0, 0, 0, 0.25f);
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the screen size and
    // texture corners are constants at namespace scope.
    void (*fill)(UiDrawList&, const UiTexture&, const Color&);
  };
  const Case cases[] = {
      {"short of the top", [](UiDrawList& l, const UiTexture&, const Color& c) {
         l.AddRect(nullptr, Vector2(0, 0), Screen - Vector2(0, 1), Uv0, Uv1, c);
       }},
      {"textured", [](UiDrawList& l, const UiTexture& t, const Color& c) {
         l.AddRect(&t, Vector2(0, 0), Screen, Uv0, Uv1, c);
       }},
      {"after another quad", [](UiDrawList& l, const UiTexture&, const Color& c) {
         // Fully transparent and only one unit wide, yet it still ends the search, since a veil
         // may only stand for quads from the very start of the list.
         l.AddRect(nullptr, Vector2(0, 0), Vector2(1, 1), Uv0, Uv1, Color(0, 0, 0, 0));
         l.AddRect(nullptr, Vector2(0, 0), Screen, Uv0, Uv1, c);
       }},
      {"after a textured quad", [](UiDrawList& l, const UiTexture& t, const Color& c) {
         l.AddRect(&t, Vector2(0, 0), Vector2(1, 1), Uv0, Uv1, c);
         l.AddRect(nullptr, Vector2(0, 0), Screen, Uv0, Uv1, c);
       }},
      {"uneven colour", [](UiDrawList& l, const UiTexture&, const Color& c) {
         // The alpha is the same at all four corners and only the colour of the third differs, so
         // comparing alpha alone would not be enough.
         const Engine::UiVertex a{Vector2(0, 0), Uv0, c}, b{Vector2(Screen.x, 0), Uv0, c},
             d{Screen, Uv0, Color(1, 1, 1, 0.25f)}, e{Vector2(0, Screen.y), Uv0, c};
         l.AddQuad(nullptr, Engine::UiQuad{{a, b, d, e}});
       }},
      {"turned", [](UiDrawList& l, const UiTexture&, const Color& c) {
         // Covers the same area in one colour, but the corners run down the left side first and
         // not along the top, so the corner order matters too.
         const Engine::UiVertex a{Vector2(0, 0), Uv0, c}, b{Vector2(0, Screen.y), Uv0, c}, d{Screen, Uv0, c},
             e{Vector2(Screen.x, 0), Uv0, c};
         l.AddQuad(nullptr, Engine::UiQuad{{a, b, d, e}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiDrawList list;
    list.Clear(Screen);
    c.fill(list, texture, dim);
    ExpectVeil(ScreenVeil::Leading(list), 1, {0, 0, 0}, 0);
  }
}

}  // namespace
