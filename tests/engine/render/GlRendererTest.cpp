/*
 * Loads small JSON scenes, draws them through the fixture's renderer and compares pixels with
 * colours and positions worked out on the CPU. LoadWith builds the scene, Draw renders it, and
 * ScreenPoint uses the scene's own camera to say where a world point should land. The first tests
 * cover mesh placement, fog, world bend and particles. The later ones compare two ways of getting
 * the same picture: straight into the window against off screen, and a UI backdrop folded into the
 * frame against one blended over it. Render settings and shader globals are shared state that
 * outlives a single Draw, so the tests set them around their draws.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/WorldBend.h"

namespace {

using Test::Rgba;

// Lit head-on by a white light travelling along +z with no ambient light, a face towards
// the camera shows exactly its renderer's colour.
constexpr const char* HeadOnLight = R"({"name": "Sun", "components": [{"type": "Engine.Light"}]})";

class GlRendererTest : public Test::GlFixture {
 protected:
  // Both arguments are pasted into the JSON as they stand: cameraPosition must be an array such as
  // "[0, 0, -8]", and objects one or more objects separated by commas with no trailing comma.
  // Ambient light is set to black because any ambient share would add to the head-on light and
  // shift the exact colours the tests expect.
  void LoadWith(const std::string& cameraPosition, const std::string& objects) {
    Engine::RenderSettings::Current().ambientLight = Engine::Color(0, 0, 0, 1);
    LoadScene(R"({"scene": "S", "objects": [{"name": "Camera", "position": )" + cameraPosition +
              R"(, "components": [{"type": "Engine.Camera", "main": true, "clearColor": [0, 0, 0]}]}, )" +
              HeadOnLight + ", " + objects + "]}");
  }
  // The result is in pixels with y growing upwards from the bottom, the same way At counts, so it
  // can be used to pick a pixel directly. It needs a loaded scene whose camera object is named
  // "Camera" at the root.
  Engine::Vector3 ScreenPoint(const Engine::Vector3& world) const {
    return FindComponent<Engine::Camera>("/Camera")->WorldToScreenPoint(world, Engine::Vector2(Width, Height));
  }
  Rgba AtScreenPoint(const Engine::Vector3& world) const {
    const Engine::Vector3 p = ScreenPoint(world);
    return At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

// Expected bytes are the renderer colours times 255, rounded: 0.8 gives 204, 0.1 gives 25.5 and so
// 26, 0.9 gives 229.5 and so 230. The camera stands at z = -8 looking along +z, so the cubes'
// visible faces are those at z = -0.5.
TEST_F(GlRendererTest, MeshesShowInTheirColoursWhereTheCameraProjectsThem) {
  struct Case {
    const char* name;
    Engine::Vector3 faceCentre;  // the middle of the face turned to the camera
    int side;                    // expected screen side: +1 right or up, -1 left, 0 centre
    bool vertical;
    Rgba colour;
  };
  // The mirrored cube has a scale of -1 along x, which turns the winding of its triangles round.
  // Its case fails if that makes the renderer lose the front face or light it from the wrong side.
  const Case cases[] = {
      {"Centre", {0, 0, -0.5f}, 0, false, {204, 51, 102, 255}},
      {"Right", {1.5f, 0, -0.5f}, 1, false, {26, 230, 26, 255}},
      {"Up", {0, 2.5f, -0.5f}, 1, true, {26, 51, 230, 255}},
      {"MirroredLeft", {-1.5f, 0, -0.5f}, -1, false, {230, 230, 26, 255}},
  };
  LoadWith("[0, 0, -8]", R"(
    {"name": "Centre", "components": [{"type": "Engine.MeshFilter", "mesh": "builtin:cube"},
      {"type": "Engine.MeshRenderer", "color": [0.8, 0.2, 0.4]}]},
    {"name": "Right", "position": [1.5, 0, 0], "components": [{"type": "Engine.MeshFilter", "mesh": "builtin:cube"},
      {"type": "Engine.MeshRenderer", "color": [0.1, 0.9, 0.1]}]},
    {"name": "Up", "position": [0, 2.5, 0], "components": [{"type": "Engine.MeshFilter", "mesh": "builtin:cube"},
      {"type": "Engine.MeshRenderer", "color": [0.1, 0.2, 0.9]}]},
    {"name": "MirroredLeft", "position": [-1.5, 0, 0], "scale": [-1, 1, 1], "components": [
      {"type": "Engine.MeshFilter", "mesh": "builtin:cube"}, {"type": "Engine.MeshRenderer", "color": [0.9, 0.9, 0.1]}]})");
  Draw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Engine::Vector3 p = ScreenPoint(c.faceCentre);
    // Measured from the middle of the picture along the axis the case is about. Multiplying by
    // side makes one comparison serve both directions: an offset of -30 with side -1 becomes 30,
    // which passes the limit of 10 pixels.
    const float offset = c.vertical ? p.y - Height / 2.0f : p.x - Width / 2.0f;
    if (c.side == 0) EXPECT_NEAR(offset, 0.0f, 1.0f);
    else EXPECT_GT(offset * static_cast<float>(c.side), 10.0f);
    const Rgba seen = At(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_TRUE(seen.Near(c.colour, 2)) << seen;
  }
  // Opposite corners must still hold the clear colour exactly, which catches geometry that is
  // stretched or spread over the whole picture.
  EXPECT_TRUE(At(0, 0).Near({0, 0, 0, 255}, 0)) << At(0, 0);
  EXPECT_TRUE(At(Width - 1, Height - 1).Near({0, 0, 0, 255}, 0)) << At(Width - 1, Height - 1);
}

TEST_F(GlRendererTest, LinearFogBlendsTowardsTheFogColourWithDistance) {
  struct Case {
    bool fog;
    float distance;  // to the face turned to the camera
  };
  // The distances lie near the start of the fog, midway, near its end and beyond it. The last case
  // repeats 36 with fog off, so the same box must show its plain colour even though the fog
  // distances are still set.
  const Case cases[] = {{true, 4}, {true, 20}, {true, 36}, {true, 45}, {false, 36}};
  LoadWith("[0, 0, 0]", R"({"name": "Box", "scale": [6, 6, 1], "components": [
    {"type": "Engine.MeshFilter", "mesh": "builtin:cube"}, {"type": "Engine.MeshRenderer", "color": [0, 0.8, 0]}]})");
  Engine::RenderSettings& settings = Engine::RenderSettings::Current();
  settings.fogColor = Engine::Color(1, 0, 1, 1);
  settings.fogStartDistance = 2;
  settings.fogEndDistance = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fog " << c.fog << " at " << c.distance);
    settings.fog = c.fog;
    // The box is one unit deep, so its centre goes half a unit beyond the wanted distance to put
    // the near face exactly there.
    Find("/Box")->transform().SetPosition(Engine::Vector3(0, 0, c.distance + 0.5f));
    Draw();
    // The share of the box's own colour left, falling from 1 at distance 2 to 0 at 40. At 20 it is
    // 20 / 38, about 0.526, which gives green 107 and red and blue 121. At 45 the value would be
    // negative, and the clamp holds it at 0, pure fog colour.
    const float clear = c.fog ? std::clamp((40 - c.distance) / 38, 0.0f, 1.0f) : 1.0f;
    const Rgba expected{static_cast<int>(std::lround(255 * (1 - clear))), static_cast<int>(std::lround(204 * clear)),
                        static_cast<int>(std::lround(255 * (1 - clear))), 255};
    EXPECT_TRUE(Centre().Near(expected, 3)) << Centre() << " expected " << expected;
  }
}

// Fog goes by the depth along the view, not the distance: a wall square to the view fogs
// evenly out to the picture's corners, whichever way the camera looks.
TEST_F(GlRendererTest, FogIsEvenOverAFaceSquareToTheView) {
  struct Case {
    const char* cameraRotation;
    const char* wallPosition;
    const char* wallScale;
  };
  // Both walls are one unit thick and centred 20.5 ahead, so the visible face is 20 away. The
  // second camera is turned to look along +x, so its wall is thin along x instead of z.
  const Case cases[] = {{"[0, 0, 0]", "[0, 0, 20.5]", "[40, 40, 1]"}, {"[0, 90, 0]", "[20.5, 0, 0]", "[1, 40, 40]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "camera turned " << c.cameraRotation);
    Engine::RenderSettings& settings = Engine::RenderSettings::Current();
    settings.ambientLight = Engine::Color(0, 0, 0, 1);
    // The sun takes the camera's rotation as well. Without that the second wall would not be lit
    // head-on and its colour would differ from the expected one for reasons that have nothing to
    // do with fog.
    LoadScene(std::string(R"({"scene": "S", "objects": [{"name": "Camera", "rotation": )") + c.cameraRotation +
              R"(, "components": [{"type": "Engine.Camera", "main": true, "clearColor": [0, 0, 0]}]},
      {"name": "Sun", "rotation": )" + c.cameraRotation + R"(, "components": [{"type": "Engine.Light"}]},
      {"name": "Wall", "position": )" + c.wallPosition + R"(, "scale": )" + c.wallScale + R"(, "components": [
        {"type": "Engine.MeshFilter", "mesh": "builtin:cube"}, {"type": "Engine.MeshRenderer", "color": [0, 0.8, 0]}]}]})");
    settings.fog = true;
    settings.fogColor = Engine::Color(1, 0, 1, 1);
    settings.fogStartDistance = 2;
    settings.fogEndDistance = 40;
    Draw();
    const float clear = (40.0f - 20) / 38;
    const Rgba expected{static_cast<int>(std::lround(255 * (1 - clear))), static_cast<int>(std::lround(204 * clear)),
                        static_cast<int>(std::lround(255 * (1 - clear))), 255};
    // The corners are the pixels whose surface points lie farthest from the camera. Fog by
    // straight distance would tint them more than the centre, so one expected colour for them all
    // tells the two apart.
    for (const Rgba& seen : {Centre(), At(Width / 2, Height - 1), At(0, 0), At(Width - 1, Height - 1)})
      EXPECT_TRUE(seen.Near(expected, 3)) << seen << " expected " << expected;
  }
}

// First draws the scene unbent and notes where each cube's colour is centred, then draws it bent
// and compares the movement in pixels with the projected shift. The far face is 30 ahead and the
// near one 5.75, so at strength 0.002 they shift by 1.8 and about 0.07 units: distance has to
// count by its square.
TEST_F(GlRendererTest, WorldBendMovesDistantVerticesSidewaysAndDown) {
  struct Case {
    std::string_view property;
    float strength;
  };
  const Case cases[] = {{Engine::WorldBend::SidewaysProperty, 0.002f}, {Engine::WorldBend::SidewaysProperty, -0.002f},
                        {Engine::WorldBend::BackwardsProperty, -0.002f}};
  const Rgba red{230, 26, 26, 255}, green{26, 230, 26, 255};
  LoadWith("[0, 0, 0]", R"(
    {"name": "Far", "position": [0, 0, 31], "scale": [2, 2, 2], "components": [
      {"type": "Engine.MeshFilter", "mesh": "builtin:cube"}, {"type": "Engine.MeshRenderer", "color": [0.9, 0.1, 0.1]}]},
    {"name": "Near", "position": [-1, -2, 6], "scale": [0.5, 0.5, 0.5], "components": [
      {"type": "Engine.MeshFilter", "mesh": "builtin:cube"}, {"type": "Engine.MeshRenderer", "color": [0.1, 0.9, 0.1]}]})");
  Draw();
  const Engine::Vector2 farFlat = Centroid(red, 3), nearFlat = Centroid(green, 3);
  ASSERT_GT(farFlat.x, 0);
  ASSERT_GT(nearFlat.x, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.property << " " << c.strength);
    // The global belongs to the shaders, not to the scene. It goes back to 0 right after the draw,
    // before anything is checked, because a sideways bend left over would add itself to the later
    // downward case.
    Engine::Shader::SetGlobalFloat(c.property, c.strength);
    Draw();
    Engine::Shader::SetGlobalFloat(c.property, 0);
    // A face turned to the camera moves as a whole by strength × ahead².
    const bool sideways = c.property == Engine::WorldBend::SidewaysProperty;
    // Projects the face's centre with and without the shift and returns the difference in pixels.
    // Taking face.z as the distance ahead holds only because the camera sits at the origin looking
    // along +z.
    auto move = [&](const Engine::Vector3& face) {
      const float shift = c.strength * face.z * face.z;
      return ScreenPoint(face + (sideways ? Engine::Vector3(shift, 0, 0) : Engine::Vector3(0, shift, 0))) - ScreenPoint(face);
    };
    const Engine::Vector3 farMove = move(Engine::Vector3(0, 0, 30));
    const Engine::Vector3 nearMove = move(Engine::Vector3(-1, -2, 5.75f));
    const Engine::Vector2 farSeen = Centroid(red, 3) - farFlat, nearSeen = Centroid(green, 3) - nearFlat;
    EXPECT_NEAR(farSeen.x, farMove.x, 1.0f);
    EXPECT_NEAR(farSeen.y, farMove.y, 1.0f);
    // Keeps the check from being empty: if the expected movement were under a pixel, a picture
    // with no bend at all would pass the tolerance above.
    EXPECT_GT(std::abs(sideways ? farMove.x : farMove.y), 5.0f);
    EXPECT_NEAR(nearSeen.x, nearMove.x, 1.0f);
    EXPECT_NEAR(nearSeen.y, nearMove.y, 1.0f);
  }
}

TEST_F(GlRendererTest, ParticlesAreCameraFacingSquaresInTheirColour) {
  // With no speed and a lifetime of 100 the five particles stay stacked at the emitter, so the
  // picture is that of a single still square.
  LoadWith("[0, 0, 0]", R"({"name": "Sparks", "position": [0, 0, 5], "components": [{"type": "Engine.ParticleSystem",
    "burstCount": 5, "startSpeed": 0, "startSize": 1, "startLifetime": 100, "startColor": [1, 1, 0, 1]}]})");
  Draw();
  EXPECT_TRUE(Centre().Near({255, 255, 0, 255}, 2)) << Centre();
  // One unit across at 5 ahead: about a ninth of the picture's height.
  const Engine::Vector3 edge = ScreenPoint(Engine::Vector3(0, 0.65f, 5));
  // The square reaches 0.5 above its centre and the sampled point is at 0.65, so this pixel stays
  // black unless the particle is too large or turned: the corner of a square rotated by 45 degrees
  // would reach 0.71.
  EXPECT_TRUE(At(Width / 2, static_cast<int>(edge.y)).Near({0, 0, 0, 255}, 0));
  // All five particles have to go out in one draw call.
  EXPECT_EQ(renderer->DrawCalls(), 1);
}

}  // namespace

namespace {

// The window's back buffer, top row first as a picture is.
Engine::Pixels WindowPixels(int width, int height) {
  // Needs a current GL context. GL hands over the bottom row first, so the rows are read into a
  // second buffer and copied in reverse: with a height of 3, row 0 as read becomes row 2 of the
  // result.
  Engine::Pixels out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  std::vector<uint8_t> bottomUp(out.rgba.size());
  // Framebuffer 0 is the window's own. Without this the read would come from whichever framebuffer
  // was last bound for reading.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Rows must be packed without padding to fit bottomUp. With an alignment of 8, for instance, an
  // odd width would pad each row and the read would run past the end of the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                out.rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  return out;
}

TEST_F(GlRendererTest, AWindowRendererDrawsTheSamePictureStraightIntoTheWindowAndIntoAPictureOnlyWhenAsked) {
  LoadWith("[0, 0, 0]", R"({"name": "Box", "position": [0.5, 0, 4], "components": [{"type": "Engine.MeshFilter",
    "mesh": "builtin:cube"}, {"type": "Engine.MeshRenderer", "color": [1, 0, 0]}]},
    {"name": "Sparks", "position": [-0.5, 0, 5], "components": [{"type": "Engine.ParticleSystem", "burstCount": 3,
    "startSpeed": 0, "startSize": 0.5, "startLifetime": 100, "startColor": [0, 1, 0, 0.5]}]})");
  // The reference picture, from the fixture's renderer. The half transparent particles overlap, so
  // the byte-for-byte comparisons below also cover blending.
  const Engine::Pixels offscreen = Draw();
  Engine::GlRenderer direct(Width, Height, 1, Engine::GlRenderer::Output::Window);
  Engine::SceneRenderer(direct).Render();
  Engine::Pixels read;
  EXPECT_FALSE(direct.ReadPixels(read)) << "the window keeps no picture";
  // One call for the box and one for the three particles together.
  EXPECT_EQ(direct.LastFrame().drawCalls, 2);
  EXPECT_EQ(WindowPixels(Width, Height).rgba, offscreen.rgba);
  // Has to come before the next Render: only a frame drawn after this request can be read back
  // with ReadPixels.
  direct.DrawIntoPicture();
  Engine::SceneRenderer(direct).Render();
  ASSERT_TRUE(direct.ReadPixels(read));
  EXPECT_EQ(read.rgba, offscreen.rgba);
}

// A full-screen backdrop first in the UI is folded into the 3D frame's colours; the picture is
// the one that blending it over the frame gives (to rounding), fog, over-bright colours near
// by and blended meshes included.
TEST_F(GlRendererTest, AFullScreenUiBackdropFoldedIntoTheFrameShowsAsIfBlendedOverIt) {
  // The red of 1.8 matters. Where nothing else covers the cube, the backdrop over a frame that
  // holds at most 1 gives 1 × 0.6 + 0.2 × 0.4 = 0.68, while folding it in before limiting the
  // colour would give 1.16 and show as full red.
  LoadWith("[0, 0, 0]", R"({"name": "Bright", "position": [0.5, 0, 4], "components": [{"type": "Engine.MeshFilter",
    "mesh": "builtin:cube"}, {"type": "Engine.MeshRenderer", "color": [1.8, 0.6, 0.1]}]},
    {"name": "Glass", "position": [-0.3, 0.4, 3], "components": [{"type": "Engine.MeshFilter",
    "mesh": "builtin:cube"}, {"type": "Engine.MeshRenderer", "color": [0.1, 0.3, 0.9, 0.5]}]},
    {"name": "Far", "position": [-1, -1, 30], "scale": [8, 8, 1], "components": [{"type": "Engine.MeshFilter",
    "mesh": "builtin:cube"}, {"type": "Engine.MeshRenderer", "color": [0, 0.8, 0.2]}]})");
  Engine::RenderSettings& settings = Engine::RenderSettings::Current();
  settings.fog = true;
  settings.fogColor = Engine::Color(0.9f, 0.5f, 0.7f, 1);
  settings.fogStartDistance = 5;
  settings.fogEndDistance = 40;
  Engine::UiDrawList list;
  renderer->SetUi(&list);
  const Engine::Vector2 screen(Width, Height), uv(0, 0);
  const Engine::Color backdrop(0.2f, 0.3f, 0.1f, 0.4f);
  // Refills the same list for each picture, since the renderer keeps the pointer it was given. The
  // two lists differ only by the invisible quad that takes the backdrop's first place. The small
  // white quad checks that the rest of the UI still lands on top.
  const auto drawWith = [&](bool blended) {
    list.Clear(screen);
    // An empty quad first leaves the backdrop to be blended.
    if (blended) list.AddRect(nullptr, uv, Engine::Vector2(1, 1), uv, uv, Engine::Color(0, 0, 0, 0));
    list.AddRect(nullptr, uv, screen, uv, uv, backdrop);
    list.AddRect(nullptr, Engine::Vector2(10, 10), Engine::Vector2(30, 30), uv, uv, Engine::Color(1, 1, 1, 0.5f));
    return Draw();
  };
  const Engine::Pixels blended = drawWith(true);
  const Engine::Pixels folded = drawWith(false);
  ASSERT_EQ(folded.rgba.size(), blended.rgba.size());
  int worst = 0;
  for (size_t i = 0; i < folded.rgba.size(); ++i) worst = std::max(worst, std::abs(folded.rgba[i] - blended.rgba[i]));
  EXPECT_LE(worst, 1);
  // Reads the folded picture, the last one drawn. The corner lies outside the meshes and the white
  // quad, so it holds the backdrop times its alpha: 0.2 × 0.4 × 255 is 20.4, and likewise 30.6 and
  // 10.2.
  EXPECT_TRUE(At(0, 0).Near({20, 31, 10, 255}, 1)) << "the backdrop over the black clear colour: " << At(0, 0);
  list.Clear(screen);
  // The list is local to this test while the fixture's renderer lives on after the body ends, so
  // the renderer must let go of the pointer first.
  renderer->SetUi(nullptr);
}

}  // namespace
