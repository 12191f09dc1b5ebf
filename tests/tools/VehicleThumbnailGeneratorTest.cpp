// The thumbnail generator: safe file names, its refusals, and real pictures through the
// offscreen GL driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PngImage.h"
#include "support/EngineFixture.h"
#include "tools/RenameMe.h"
#include "tools/VehicleThumbnailGenerator.h"

namespace {

using Zolta::VehicleThumbnailGenerator;

TEST(MakeSafeFileNameTest, ForbiddenCharactersBecomeUnderscoresAndNoNameLeavesItsFolder) {
  struct Case {
    const char* name;
    const char* safe;
  };
  // Each forbidden or control character becomes one underscore, so the length stays the same. Dots
  // are kept inside a name and at its start, but replaced where they end it or make up all of it,
  // as are spaces at the end. Windows device names get an underscore in front, with or without an
  // extension, while COM0 and Console are not such names. Bytes outside ASCII pass unchanged.
  const Case cases[] = {
      {"Pickup", "Pickup"},
      {"Tuk Tuk 2", "Tuk Tuk 2"},
      {"Pick/up", "Pick_up"},
      {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
      {"tab\there\nnewline\x7f", "tab_here_newline_"},
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"..", "__"},
      {".", "_"},
      {"", "_"},
      {"trailing. ", "trailing__"},
      {".hidden", ".hidden"},
      {"CON", "_CON"},
      {"lpt3.old", "_lpt3.old"},
      {"COM0", "COM0"},
      {"Console", "Console"},
      {"Vélo", "Vélo"},
  };
  for (const Case& c : cases) EXPECT_EQ(VehicleThumbnailGenerator::MakeSafeFileName(c.name), c.safe) << c.name;
}

// The slash in the name shows that the picture's file name is made safe, as Red_Box.png. Pure red
// lets the tests demand exactly 0 for green and blue.
constexpr const char* Box = R"({"name": "Red/Box", "components": [
  {"type": "Engine.MeshFilter", "mesh": "builtin:cube"}, {"type": "Engine.MeshRenderer", "color": [1, 0, 0]}]})";

class VehicleThumbnailGeneratorTest : public ::Test::EngineFixture {
 protected:
  VehicleThumbnailGeneratorTest() {
    WriteContent("prefabs/box.json", Box);
    runtime->SetDataFolder(data.Path());
  }
  // A studio with a camera three metres behind the spawn point, looking at it.
  void LoadStudio(const std::string& generatorFields) {
    // A test may load the studio several times, so the roots of the previous round go first and
    // the paths below name one object each.
    for (Engine::GameObject* root : runtime->AllRoots()) runtime->DestroyImmediate(root);
    // generatorFields is pasted in as raw JSON members after a comma, so it must hold at least one
    // member and must not end with a comma.
    LoadScene(R"({"scene": "Studio", "objects": [
      {"name": "Camera", "position": [0, 0, -3], "components": [{"type": "Engine.Camera", "fieldOfView": 40}]},
      {"name": "Sun", "rotation": [30, 20, 0], "components": [{"type": "Engine.Light"}]},
      {"name": "Spawn"},
      {"name": "Generator", "components": [{"type": "Zolta.VehicleThumbnailGenerator", )" +
              generatorFields + "}]}]}");
  }
  VehicleThumbnailGenerator& Generator() { return *FindComponent<VehicleThumbnailGenerator>("/Generator"); }
  std::filesystem::path Folder() const { return data.Path() / "Textures" / "VehicleThumbnails"; }

  ::Test::TempDir data;
};

// Each case leaves out one thing: first the camera, then the spawn point, then the templates. The
// first two share one message.
TEST_F(VehicleThumbnailGeneratorTest, WithoutCameraSpawnPointOrTemplatesItLogsAndWritesNothing) {
  struct Case {
    const char* fields;
    const char* error;
  };
  const Case cases[] = {
      {R"("spawnPoint": "/Spawn#Engine.Transform", "vehicleTemplates": ["prefabs/box.json"])",
       VehicleThumbnailGenerator::MissingCameraOrSpawn},
      {R"("thumbnailCamera": "/Camera#Engine.Camera", "vehicleTemplates": ["prefabs/box.json"])",
       VehicleThumbnailGenerator::MissingCameraOrSpawn},
      {R"("thumbnailCamera": "/Camera#Engine.Camera", "spawnPoint": "/Spawn#Engine.Transform")",
       VehicleThumbnailGenerator::MissingTemplates},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    LoadStudio(c.fields);
    // Cleared after loading, so that the single entry expected below can only come from the
    // generator.
    log.Clear();
    EXPECT_EQ(Generator().GenerateThumbnails(), c.error);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].text, c.error);
    // The refusal has to come before the output folder is made, not just before a picture is
    // written.
    EXPECT_FALSE(std::filesystem::exists(Folder()));
  }
}

TEST_F(VehicleThumbnailGeneratorTest, EachTemplateIsPicturedCentredOnATransparentBackgroundAndTakenAway) {
  LoadStudio(R"("thumbnailCamera": "/Camera#Engine.Camera", "spawnPoint": "/Spawn#Engine.Transform",
                "vehicleTemplates": ["prefabs/box.json", null], "width": 96, "height": 64)");
  log.Clear();
  // The list also holds a null template, which must not turn the run into a failure.
  ASSERT_EQ(Generator().GenerateThumbnails(), "");
  const std::string folder = std::filesystem::absolute(Folder()).string();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{VehicleThumbnailGenerator::NoCurrentVehicle,
                                                   VehicleThumbnailGenerator::Complete + folder}));
  EXPECT_EQ(Generator().CurrentVehicle(), nullptr);
  EXPECT_EQ(Find("/Red/Box"), nullptr);
  // Camera, Sun, Spawn and Generator: the pictured box has left the scene again.
  EXPECT_EQ(runtime->AllRoots().size(), 4u);

  Engine::Pixels picture;
  ASSERT_TRUE(Engine::PngImage::Read(Folder() / "Red_Box.png", picture));
  ASSERT_EQ(picture.width, 96);
  ASSERT_EQ(picture.height, 64);
  // Rows follow one another with four bytes per pixel. The centre (48, 32) is pixel 32 * 96 + 48 =
  // 3120 and starts at byte 12480.
  auto at = [&](int x, int y) { return &picture.rgba[(static_cast<size_t>(y) * 96 + x) * 4]; };
  for (auto [x, y] : {std::pair{0, 0}, {95, 0}, {0, 63}, {95, 63}}) EXPECT_EQ(at(x, y)[3], 0) << x << "," << y;
  const uint8_t* centre = at(48, 32);
  EXPECT_EQ(centre[3], 255);
  // The lighting decides how bright the red is, so it only has a lower bound, while the box's
  // colour has no green or blue for any light to bring out.
  EXPECT_GT(centre[0], 100);
  EXPECT_EQ(centre[1], 0);
  EXPECT_EQ(centre[2], 0);
  EXPECT_EQ(Find("/Camera")->GetComponent<Engine::Camera>()->clearColor, Engine::Color(0, 0, 0, 0));
}

TEST_F(VehicleThumbnailGeneratorTest, EdgesAreSmoothedAndKeepTheirColour) {
  LoadStudio(R"("thumbnailCamera": "/Camera#Engine.Camera", "spawnPoint": "/Spawn#Engine.Transform",
                "vehicleTemplates": ["prefabs/box.json"], "width": 64, "height": 64)");
  ASSERT_EQ(Generator().GenerateThumbnails(), "");
  Engine::Pixels picture;
  ASSERT_TRUE(Engine::PngImage::Read(Folder() / "Red_Box.png", picture));
  int partial = 0;
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    const uint8_t alpha = picture.rgba[i + 3];
    // Only pixels partly covered by the box are of interest; full and empty ones say nothing about
    // smoothing.
    if (alpha == 0 || alpha == 255) continue;
    ++partial;
    // A half-covered red pixel is red with half its alpha, not dark red.
    EXPECT_EQ(picture.rgba[i + 1], 0);
    // Were the colour still multiplied by alpha, a red of 200 at alpha 128 would be stored as
    // about 100 and fail here.
    EXPECT_GT(picture.rgba[i], 100) << "alpha " << int(alpha);
  }
  // Without this check a picture with hard edges would pass, as the loop would have compared
  // nothing.
  EXPECT_GT(partial, 0) << "no multisampled edge";
}

TEST_F(VehicleThumbnailGeneratorTest, RemovingWithNoCurrentVehicleOnlyLogs) {
  LoadStudio(R"("vehicleTemplates": [])");
  log.Clear();
  // Called directly, with nothing generated before it. The four studio roots must all survive the
  // call.
  Generator().RemoveCurrentVehicle();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{VehicleThumbnailGenerator::NoCurrentVehicle}));
  EXPECT_EQ(runtime->AllRoots().size(), 4u);
}

// Template has its new name straight after loading, while Kept sets no myName and must still be
// found under its own.
TEST_F(VehicleThumbnailGeneratorTest, RenameMeNamesItsObjectUnlessItsNameIsEmpty) {
  LoadScene(R"({"scene": "Names", "objects": [
    {"name": "Template", "components": [{"type": "Zolta.RenameMe", "myName": "Hovercraft"}]},
    {"name": "Kept", "components": [{"type": "Zolta.RenameMe"}]}]})");
  EXPECT_NE(Find("/Hovercraft"), nullptr);
  Zolta::RenameMe* kept = FindComponent<Zolta::RenameMe>("/Kept");
  ASSERT_NE(kept, nullptr);
  kept->myName = "Police";
  kept->OnValidate();
  // Read through the component, since the path /Kept no longer leads to the object once it is
  // renamed.
  EXPECT_EQ(kept->gameObject().Name(), "Police");
}

}  // namespace
