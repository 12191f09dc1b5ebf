// The .deb as a person installs it: CPack makes it from this build, dpkg -x unpacks it into a
// temporary root, and the program there plays with the content it brought, not the source tree's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/os/DesktopEntry.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

namespace fs = std::filesystem;
using ::Test::RunCommand;

const std::string Level1Run = " --headless --autopilot --scene Level1 --seed 1 --seconds 30";

// The run's summary without its wall time.
nlohmann::json PlayedFigures(const std::string& summary) {
  nlohmann::json figures = nlohmann::json::parse(summary);
  figures.erase("wallSeconds");
  return figures;
}

// Made and unpacked once for the suite: making it is the slow part.
class PackageProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = std::make_unique<::Test::TempDir>();
    const fs::path out = folder->Path() / "out";
    const auto made = RunCommand(std::string(ZOLTA_CPACK) + " --config " + ZOLTA_CPACK_CONFIG + " -B " + out.string());
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    for (const fs::directory_entry& entry : fs::directory_iterator(out))
      if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << made.out;
    const auto unpacked = RunCommand("dpkg -x " + deb.string() + " " + Root().string());
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
  }
  static void TearDownTestSuite() { folder.reset(); }

  static fs::path Root() { return folder->Path() / "root"; }
  static std::string Installed() { return (Root() / "usr/bin/zolta").string(); }
  static fs::path InstalledContent() { return Root() / "usr/share/zolta/content"; }
  static std::string DataDir(const char* name) { return " --data-dir " + (folder->Path() / name).string(); }

  static inline std::unique_ptr<::Test::TempDir> folder;
  static inline fs::path deb;
};

TEST_F(PackageProgramTest, DependsOnTheDebianPackagesOfItsLibrariesAndWhatItOpensByPath) {
  ASSERT_FALSE(HasFatalFailure());
  const auto control = RunCommand("dpkg-deb -f " + deb.string() + " Depends");
  ASSERT_EQ(control.status, 0) << control.err;
  for (const char* package : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libbullet", "libcurl4", "libssl3", "libsqlite3-0",
                              "libgles2", "fonts-dejavu-core", "libegl1"})
    EXPECT_NE(control.out.find(package), std::string::npos) << package << " missing from: " << control.out;
}

TEST_F(PackageProgramTest, LaysOutTheProgramItsContentTheIconAndTheDesktopEntries) {
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(fs::exists(InstalledContent() / "build.json"));
  EXPECT_TRUE(fs::exists(Root() / "usr/share/icons/hicolor/scalable/apps/zolta.svg"));
  const fs::path applications = Root() / "usr/share/applications";
  // The handler is the entry the game writes itself, for the program where the package puts it.
  EXPECT_EQ(::Test::ReadFile((applications / Engine::Os::DesktopEntryFileName("vexawallet")).string()),
            Engine::Os::DesktopEntryText("vexawallet", "/usr/bin/zolta"));
  const std::string launcher = ::Test::ReadFile((applications / "zolta.desktop").string());
  EXPECT_NE(launcher.find("\nExec=\"/usr/bin/zolta\"\n"), std::string::npos) << launcher;
  EXPECT_NE(launcher.find("\nIcon=zolta\n"), std::string::npos) << launcher;
}

TEST_F(PackageProgramTest, TheInstalledProgramPlaysARunWithTheContentItBrought) {
  ASSERT_FALSE(HasFatalFailure());
  const auto installed = RunCommand(Installed() + Level1Run + DataDir("installed"));
  ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
  const auto built = ::Test::RunProgram(Level1Run + DataDir("built"));
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(PlayedFigures(installed.out), PlayedFigures(built.out));

  // A moved copy with broken content must stop: one that read the source tree's would play on.
  const fs::path moved = folder->Path() / "moved";
  fs::copy(Root(), moved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  std::ofstream(moved / "usr/share/zolta/content/build.json", std::ios::trunc) << "{";
  const auto broken = RunCommand((moved / "usr/bin/zolta").string() + Level1Run + DataDir("broken"));
  EXPECT_NE(broken.status, 0) << broken.out;
  EXPECT_NE(broken.out.find((moved / "usr/share/zolta/content").string()), std::string::npos) << broken.out;
}

}  // namespace
