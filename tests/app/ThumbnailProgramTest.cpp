// zolta --make-thumbnails: the garage's committed pictures are what the studio scene makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "../engine/os/ScopedEnvironment.h"
#include "engine/render/PngImage.h"
#include "support/EngineFixture.h"
#include "support/Program.h"
#include "tools/VehicleThumbnailGenerator.h"

namespace {

using ::Test::RunProgram;

// Each name is the file name, without .png, of both the picture made and the committed one. A
// vehicle not listed here is not compared.
const char* const Vehicles[] = {"Pickup", "Matatu", "Brobox", "TukTuk", "Canter",
                                "Tank", "Hovercraft", "Spaceship", "Police"};

TEST(ThumbnailProgramTest, TheStudioRemakesTheCommittedThumbnailsPixelForPixelWithoutADisplay) {
  ::Test::ScopedEnvironment environment;
  // SDL takes its drivers from these variables, and a name it does not know makes opening video or
  // audio fail. Exit status 0 therefore shows that the pictures need neither.
  environment.Set("SDL_VIDEODRIVER", "no-such-driver");
  environment.Set("SDL_AUDIODRIVER", "no-such-driver");
  environment.Set("DISPLAY", std::nullopt);
  ::Test::TempDir data;
  const std::string logFile = (data.Path() / "run.log").string();
  // The object's path holds a space, so it is quoted within the single command string.
  const ::Test::ProgramResult result = RunProgram(R"(--scene ThumbnailStudio --make-thumbnails "/Thumbnail Generator" )"
                                                  "--data-dir " + (data.Path() / "data").string() + " --log-file " + logFile);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(nlohmann::json::parse(result.out).contains("error")) << result.out;
  const std::filesystem::path folder = data.Path() / "data" / "Textures" / "VehicleThumbnails";
  // The closing newline makes the folder the end of the logged line, so a longer path would not
  // match.
  EXPECT_NE(::Test::ReadFile(logFile).find(std::string("INFO ") + Zolta::VehicleThumbnailGenerator::Complete +
                                           std::filesystem::absolute(folder).string() + "\n"),
            std::string::npos);
  for (const char* vehicle : Vehicles) {
    SCOPED_TRACE(vehicle);
    Engine::Pixels made, committed;
    ASSERT_TRUE(Engine::PngImage::Read(folder / (std::string(vehicle) + ".png"), made));
    ASSERT_TRUE(Engine::PngImage::Read(std::filesystem::path(ZOLTA_SOURCE_DIR) / "content/sprites/vehicles" /
                                           (std::string(vehicle) + ".png"),
                                       committed));
    // Equal bytes alone do not prove the shape: 256 by 1024 pixels take as many as 512 by 512.
    EXPECT_EQ(made.width, 512);
    EXPECT_EQ(made.height, 512);
    EXPECT_TRUE(made.rgba == committed.rgba) << "the picture differs from the committed one";
  }
}

// The fixture's content folder holds a scene and build list written by the test, and the program
// is pointed at it with --content.
class ThumbnailRefusalTest : public ::Test::EngineFixture {};

TEST_F(ThumbnailRefusalTest, AStudioWithoutACameraExitsOneWithTheLine) {
  // The spawn point is there and set, so the camera is the only thing the generator lacks.
  WriteContent("scenes/studio.json", R"({"scene": "Studio", "objects": [{"name": "Spawn"},
    {"name": "Generator", "components": [{"type": "Zolta.VehicleThumbnailGenerator",
      "spawnPoint": "/Spawn#Engine.Transform"}]}]})");
  UseBuildList(R"({"scenes": ["scenes/studio.json"]})");
  ::Test::TempDir data;
  const std::string logFile = (data.Path() / "run.log").string();
  const ::Test::ProgramResult result = RunProgram("--scene Studio --make-thumbnails /Generator --content " +
                                                  content.Path().string() + " --data-dir " + (data.Path() / "data").string() +
                                                  " --log-file " + logFile);
  // The refusal has to show in three places: the exit status, the summary's error and an ERROR
  // line in the log.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(nlohmann::json::parse(result.out)["error"], std::string(Zolta::VehicleThumbnailGenerator::MissingCameraOrSpawn));
  EXPECT_NE(::Test::ReadFile(logFile).find(std::string("ERROR ") + Zolta::VehicleThumbnailGenerator::MissingCameraOrSpawn),
            std::string::npos);
  // The generator must refuse before it creates its output folder, so a failed run leaves no empty
  // one behind.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "data" / "Textures"));
}

}  // namespace
