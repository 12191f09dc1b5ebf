// One data folder, one game: real programs side by side on one folder.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

namespace fs = std::filesystem;
using ::Test::RunProgram;

// A whole run that earns coins and saves them at exit.
const std::string CoinRun = "--headless --scene Level2 --autopilot --exit-on-state GameOver --seed 2";
// A game that plays on until it is killed.
const std::string EndlessRun = "--headless --scene StateSample --seconds 100000000";

// The store's raw bytes, so that two readings can be compared for any change at all.
std::string StoreBytes(const fs::path& dataDir) { return ::Test::ReadFile((dataDir / "prefs.sqlite3").string()); }

// The mask drops the file type and keeps the permissions with the setuid, setgid and sticky bits,
// which the 01777 case below needs. A path that cannot be read gives 0.
unsigned Mode(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The running game takes links once its socket is there.
bool WaitForDeepLinks(const fs::path& dataDir) {
  // Looks every 20 ms for at most 30 s. On a timeout it returns false, so the caller can print
  // what the program wrote to its error output.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(dataDir / "deep-link.sock")) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The first run puts coins into the store and ends; the endless game then holds the folder while
// each case starts one more program. Those programs use the coin-earning arguments, so one that
// wrongly played on would save and change the stored bytes.
TEST(DataFolderProgramTest, ASecondProgramOnAFolderInUseHandsItsLinkOverOrRefusesAndNeverWritesTheStore) {
  ::Test::TempDir dir;
  const fs::path data = dir.Path() / "data";
  const std::string dataDir = " --data-dir " + data.string();
  ASSERT_EQ(RunProgram(CoinRun + dataDir).status, 0);
  const std::string stored = StoreBytes(data);
  // An empty store would make the later comparisons prove nothing.
  ASSERT_FALSE(stored.empty());
  ::Test::BackgroundProgram running(EndlessRun + dataDir);
  ASSERT_TRUE(WaitForDeepLinks(data)) << running.Err();

  struct Case {
    const char* name;
    std::string arguments;
    int status;
    std::string said;
  };
  // The three refusals share this beginning and differ only in what follows it.
  const std::string refused = "ERROR Failed: Data folder " + data.string() + ": another game is already running with it";
  // A link is handed over only if the running game takes it: the 9000-character one and the one
  // with a line break end in a refusal with status 1, the last one in status 0.
  const Case cases[] = {
      {"no link", "", 1, refused + "; close it first, or give this one another --data-dir"},
      {"a link too long to send", " --deep-link x://" + std::string(9000, 'a'), 1, refused + ", and it did not take the deep link"},
      {"a link with a newline", " --deep-link 'x://a\nx://b'", 1, refused + ", and it did not take the deep link"},
      {"a link it takes", " --deep-link 'vexawallet://oauth-callback?code=1&state=s'", 0,
       "INFO Handed the deep link to the game running on " + data.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto second = RunProgram(CoinRun + dataDir + c.arguments);
    EXPECT_EQ(second.status, c.status);
    // The whole error output is compared, so one extra line fails the case.
    EXPECT_EQ(second.err, c.said + "\n");
    // The summary on standard output must be valid JSON even for a refusal, and it carries "error"
    // exactly when the status is not 0.
    EXPECT_EQ(nlohmann::json::parse(second.out).contains("error"), c.status != 0) << second.out;
    EXPECT_EQ(StoreBytes(data), stored) << "the running game's coins were overwritten";
  }
}

// The hold on a folder must end with its process, however that ends: after the crash the next
// program has to start, play its run and save, with no cleaning up in between.
TEST(DataFolderProgramTest, AGameThatDiedLeavesTheFolderFreeForTheNext) {
  ::Test::TempDir dir;
  const fs::path data = dir.Path() / "data";
  const std::string dataDir = " --data-dir " + data.string();
  ::Test::BackgroundProgram crashing(EndlessRun + dataDir);
  ASSERT_TRUE(WaitForDeepLinks(data)) << crashing.Err();
  crashing.Crash();
  auto next = RunProgram(CoinRun + dataDir);
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_FALSE(StoreBytes(data).empty()) << "the next game saved its coins";
}

TEST(DataFolderProgramTest, AnExistingFolderOthersCanOpenIsRefusedAndKeepsItsMode) {
  // Each mode lets in someone besides the owner: 0750 only the group, 0707 only the others, 0755
  // both, and 01777 both with the sticky bit set.
  for (unsigned mode : {0755u, 0750u, 0707u, 01777u}) {
    // The trace shows the mode in decimal, so 0755 appears as 493.
    SCOPED_TRACE(mode);
    ::Test::TempDir dir;
    const fs::path shared = dir.Path() / "shared";
    fs::create_directory(shared);
    // Set separately, because the mode a new folder gets depends on the umask.
    chmod(shared.c_str(), mode);
    auto run = RunProgram("--headless --scene StateSample --frames 1 --data-dir " + shared.string());
    EXPECT_EQ(run.status, 1);
    // The message gives the mode in octal without a leading zero, such as 755 or 1777.
    const std::string message = "Failed: Data folder " + shared.string() + ": the folder " + shared.string() +
                                " is open to other users (mode " + fmt::format("{:o}", mode) +
                                "); use a folder of your own, or run chmod 700 on it";
    EXPECT_EQ(run.err, "ERROR " + message + "\n");
    EXPECT_EQ(nlohmann::json::parse(run.out)["error"], message);
    // The refusal must not repair the folder by itself; the message leaves that to the user.
    EXPECT_EQ(Mode(shared), mode);
    EXPECT_TRUE(fs::is_empty(shared)) << "nothing is written into a folder the game refused";
  }
}

// Two levels are missing here, new and new/data, and both must come out as 0700, not just the last
// one.
TEST(DataFolderProgramTest, AMissingFolderIsMadePrivateWithItsMissingParents) {
  ::Test::TempDir dir;
  const fs::path data = dir.Path() / "new" / "data";
  auto run = RunProgram("--headless --scene StateSample --frames 1 --data-dir " + data.string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Mode(data), 0700u);
  EXPECT_EQ(Mode(data.parent_path()), 0700u);
}

}  // namespace
