#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/os/ScopedEnvironment.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

// The dynamic loader lists every library it opens; a run with no network and no sound device
// must not open the libraries that only those need (nor the dozens they bring).
TEST(StartUpProgramTest, AHeadlessRunLoadsNeitherCurlNorTheMixer) {
  ::Test::TempDir dir;
  ::Test::ScopedEnvironment environment;
  environment.Set("LD_DEBUG", "libs");
  auto run = ::Test::RunProgram("--headless --scene Level1 --frames 2 --data-dir " + (dir.Path() / "data").string());
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_NE(run.err.find("calling init: "), std::string::npos) << "the loader listed nothing";
  EXPECT_NE(run.err.find("libSDL2-2.0.so.0"), std::string::npos);
  EXPECT_EQ(run.err.find("libcurl"), std::string::npos);
  EXPECT_EQ(run.err.find("libSDL2_mixer"), std::string::npos);
}

// A sound library that is there but cannot be opened is named, and the game plays on silently.
TEST(StartUpProgramTest, AWindowedRunWhoseMixerCannotBeOpenedSaysSoAndPlaysSilently) {
  ::Test::TempDir dir;
  std::ofstream(dir.Path() / "libSDL2_mixer-2.0.so.0") << "not a library";
  ::Test::ScopedEnvironment environment;
  environment.Set("LD_LIBRARY_PATH", dir.Path().string());
  auto run = ::Test::RunProgram("--scene Level1 --frames 2 --data-dir " + (dir.Path() / "data").string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("WARN Audio: sound needs libSDL2_mixer-2.0.so.0, which cannot be opened"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("WARN Audio: playing silently (null backend)"), std::string::npos) << run.err;
}

}  // namespace
