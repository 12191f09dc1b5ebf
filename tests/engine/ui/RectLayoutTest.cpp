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

// The whole reference area, centred, and a button laid out at the reference's bottom corner.
constexpr const char* ReferenceScene = R"({"scene": "Scaler", "objects": [
  {"name": "Canvas", "components": [{"type": "Engine.Canvas", "screenMatchMode": "MODE"}], "children": [
    {"name": "Reference", "rect": {"sizeDelta": [1080, 1920]}, "children": [
      {"name": "Corner", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                  "anchoredPosition": [-40, 60], "sizeDelta": [300, 120]}}]}]}]})";

struct ScalerCase {
  const char* mode;
  int width, height;
  float scale;  // screen pixels per layout unit
};

class CanvasScalerTest : public RectTest, public ::testing::WithParamInterface<ScalerCase> {
 protected:
  void LoadFor(const ScalerCase& c) {
    input.SetScreen({c.width, c.height, 420});
    std::string scene = ReferenceScene;
    scene.replace(scene.find("MODE"), 4, c.mode);
    LoadScene(scene);
  }
};

bool Inside(const UiRect& rect, Vector2 screen) {
  constexpr float Slack = 1e-3f;
  return rect.min.x >= -Slack && rect.min.y >= -Slack && rect.max.x <= screen.x + Slack && rect.max.y <= screen.y + Slack;
}

// Expand fits the reference whole on phones from 720 x 1280 to 1440 x 3200 and on desktop
// windows of either shape, as large as fits (touching two opposite edges).
TEST_P(CanvasScalerTest, ExpandKeepsWhatIsLaidOutInTheReferenceOnScreen) {
  const ScalerCase& c = GetParam();
  LoadFor(c);
  const Vector2 screen(static_cast<float>(c.width), static_cast<float>(c.height));
  const UiRect reference = ScreenRect("/Canvas/Reference");
  EXPECT_TRUE(Inside(reference, screen));
  EXPECT_TRUE(Inside(ScreenRect("/Canvas/Reference/Corner"), screen));
  EXPECT_NEAR(reference.Size().x, 1080 * c.scale, 1e-2f);
  EXPECT_NEAR(reference.Size().y, 1920 * c.scale, 1e-2f);
  EXPECT_NEAR(reference.Center().x, screen.x / 2, 1e-2f);
  EXPECT_NEAR(reference.Center().y, screen.y / 2, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScalerCase{"Expand", 720, 1280, 720.0f / 1080}, ScalerCase{"Expand", 1080, 1920, 1},
                                           ScalerCase{"Expand", 1080, 2400, 1}, ScalerCase{"Expand", 1440, 3200, 1440.0f / 1080},
                                           ScalerCase{"Expand", 1280, 720, 720.0f / 1920},
                                           ScalerCase{"Expand", 900, 1000, 1000.0f / 1920}));

// The other modes, for contrast: matching the width puts a landscape window's reference
// area off screen, and Shrink fills a tall phone's height, cutting off the sides.
TEST_F(CanvasScalerTest, MatchingTheWidthLeavesALandscapeScreen) {
  LoadFor({"MatchWidthOrHeight", 1280, 720, 0});
  EXPECT_FALSE(Inside(ScreenRect("/Canvas/Reference"), {1280, 720}));
}

TEST_F(CanvasScalerTest, ShrinkCoversATallPhoneAndCutsOffTheSides) {
  LoadFor({"Shrink", 1440, 3200, 0});
  const UiRect shrunk = ScreenRect("/Canvas/Reference");
  EXPECT_NEAR(shrunk.Size().y, 3200, 1e-2f);
  EXPECT_FALSE(Inside(shrunk, {1440, 3200}));
}

}  // namespace
