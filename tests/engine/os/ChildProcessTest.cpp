/*
 * Starts short-lived programs and checks the exit status, or the error when none can be started.
 */
#include "engine/os/ChildProcess.h"

#include <gtest/gtest.h>

namespace {

using Engine::Os::ChildProcess;

TEST(ChildProcessTest, WaitGivesTheExitStatus) {
  ChildProcess child;
  ASSERT_TRUE(child.Start({"sh", "-c", "exit 3"})) << child.Error();
  EXPECT_EQ(child.Wait(), 3);
  // The first Wait() uses up the status, so a second gives -1.
  EXPECT_EQ(child.Wait(), -1) << "a child is waited for once";
}

TEST(ChildProcessTest, MissingProgramFailsNamingIt) {
  ChildProcess child;
  EXPECT_FALSE(child.Start({"zolta-no-such-program", "x"}));
  // The caller can tell a missing program from other failures by this number.
  EXPECT_EQ(child.ErrorNumber(), ENOENT);
  EXPECT_NE(child.Error().find("zolta-no-such-program"), std::string::npos) << child.Error();
  EXPECT_EQ(child.Wait(), -1);
}

TEST(ChildProcessTest, NothingToStartFails) {
  ChildProcess child;
  EXPECT_FALSE(child.Start({}));
  EXPECT_FALSE(child.Start({""}));
}

}  // namespace
