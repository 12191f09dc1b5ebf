#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::UiRect;
using Engine::Vector2;

// A corner badge anchored top-right with its pivot there, and a bar stretched along the
// bottom, inside a panel that is itself anchored to the centre.
constexpr const char* Scene = R"({"scene": "Layout", "objects": [
  {"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
    {"name": "Panel", "rect": {"anchoredPosition": [0, 100], "sizeDelta": [600, 400]}, "children": [
      {"name": "Badge", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                 "anchoredPosition": [-10, -20], "sizeDelta": [50, 40]}},
      {"name": "Bar", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                               "anchoredPosition": [0, 30], "sizeDelta": [-100, 60]}}]},
    {"name": "Footer", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0.1], "sizeDelta": [0, 0]}}]}]})";

struct ScreenCase {
  int width, height;
  UiRect panel, badge, bar, footer;
};

class RectTest : public Test::UiFixture {};
class RectLayoutTest : public RectTest, public ::testing::WithParamInterface<ScreenCase> {};

void ExpectRect(const UiRect& actual, const UiRect& expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

TEST_P(RectLayoutTest, AnchorsAndPivotsPlaceRectanglesOnScreen) {
  const ScreenCase& c = GetParam();
  input.SetScreen({c.width, c.height, 420});
  LoadScene(Scene);
  ExpectRect(ScreenRect("/Canvas/Panel"), c.panel, "panel");
  ExpectRect(ScreenRect("/Canvas/Panel/Badge"), c.badge, "badge");
  ExpectRect(ScreenRect("/Canvas/Panel/Bar"), c.bar, "bar");
  ExpectRect(ScreenRect("/Canvas/Footer"), c.footer, "footer");
}

// At the reference size one layout unit is one pixel; half the width scales everything by
// 0.5; a taller screen of the same width keeps the scale and gives the extra height to the
// anchors (the canvas matches the width).
INSTANTIATE_TEST_SUITE_P(
    Screens, RectLayoutTest,
    ::testing::Values(ScreenCase{1080, 1920, {{240, 860}, {840, 1260}}, {{780, 1200}, {830, 1240}},
                                 {{290, 890}, {790, 950}}, {{0, 0}, {1080, 192}}},
                      ScreenCase{540, 960, {{120, 430}, {420, 630}}, {{390, 600}, {415, 620}},
                                 {{145, 445}, {395, 475}}, {{0, 0}, {540, 96}}},
                      ScreenCase{1080, 2400, {{240, 1100}, {840, 1500}}, {{780, 1440}, {830, 1480}},
                                 {{290, 1130}, {790, 1190}}, {{0, 0}, {1080, 240}}}));

TEST_F(RectTest, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
  LoadScene(R"({"scene": "Scale", "objects": [{"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
    {"name": "Card", "scale": [2, 2, 1], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                   "anchoredPosition": [100, 100], "sizeDelta": [100, 50]},
     "children": [{"name": "Dot", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [10, 10]}}]}]}]})");
  ExpectRect(ScreenRect("/Canvas/Card"), {{100, 100}, {300, 200}}, "card");
  ExpectRect(ScreenRect("/Canvas/Card/Dot"), {{290, 190}, {310, 210}}, "dot");
}

TEST_F(RectTest, AnUnknownRectFieldIsAContentError) {
  try {
    LoadScene(R"({"scene": "Bad", "objects": [{"name": "Canvas", "rect": {"anchoredPos": [0, 0]}}]})");
    FAIL() << "loaded";
  } catch (const Engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("/Canvas#rect: unknown field \"anchoredPos\""), std::string::npos) << e.what();
  }
}

TEST_F(RectTest, InstantiatedCopiesKeepTheirRectangle) {
  WriteContent("prefabs/badge.json", R"({"name": "Badge", "rect": {"anchoredPosition": [5, 6], "sizeDelta": [70, 80]}})");
  LoadScene(R"({"scene": "Prefab", "objects": [{"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
    {"prefab": "prefabs/badge.json", "name": "Placed", "rect": {"sizeDelta": [20, 30]}}]}]})");
  auto* rect = FindComponent<Engine::RectTransform>("/Canvas/Placed");
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchoredPosition, Vector2(5, 6));
  EXPECT_EQ(rect->sizeDelta, Vector2(20, 30));
}

}  // namespace
