#include "engine/os/SharedLibrary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Gives an empty string when nothing is thrown, so the searches for the expected text then fail;
// other exception types pass through.
std::string ErrorOf(const auto& attempt) {
  try {
    attempt();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(SharedLibraryTest, AMissingLibraryOrSymbolIsAnErrorNamingItAndWhatNeedsIt) {
  const std::string noLibrary = ErrorOf([] { Engine::Os::SharedLibrary("libzolta-absent.so.7", "the test"); });
  EXPECT_NE(noLibrary.find("the test needs libzolta-absent.so.7"), std::string::npos) << noLibrary;

  Engine::Os::SharedLibrary libc("libc.so.6", "the test");
  int (*function)(const char*) = nullptr;
  libc.Bind(function, "puts");
  EXPECT_NE(function, nullptr);
  const std::string noSymbol = ErrorOf([&] { libc.Bind(function, "zolta_absent_function"); });
  EXPECT_NE(noSymbol.find("zolta_absent_function from libc.so.6"), std::string::npos) << noSymbol;
}

// A table whose first making fails, as a library that is missing until it is installed.
struct FlakyTable {
  static inline int made = 0;
  static inline int failuresLeft = 1;
  FlakyTable() {
    // The first making sees 1 and throws, leaving 0; the second sees 0, succeeds and raises made
    // to 1.
    if (failuresLeft-- > 0) throw std::runtime_error("not yet");
    ++made;
  }
};

TEST(SharedLibraryTest, OpenOnceMakesItsTableOnceAndTriesAgainAfterAFailure) {
  EXPECT_THROW(Engine::Os::OpenOnce<FlakyTable>(), std::runtime_error);
  const FlakyTable& first = Engine::Os::OpenOnce<FlakyTable>();
  const FlakyTable& second = Engine::Os::OpenOnce<FlakyTable>();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(FlakyTable::made, 1);
}

}  // namespace
