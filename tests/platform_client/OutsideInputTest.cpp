// What a hostile or broken outside can hand the platform client: answers no reader expects,
// deep links written to forge the log, and a provider that accepts and never answers.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "platform_client/VexaFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Splits at '\n' only, so a raw carriage return would stay inside its line and be seen by the
// comparison. A file that cannot be opened gives an empty list.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class OutsideInputTest : public ::Test::VexaFixture {
 protected:
  // The log file is process-wide, so it is closed here even when a test stops at a failed
  // assertion. This runs before the base fixture and its scratch folder are torn down.
  ~OutsideInputTest() override { Engine::Log::CloseFile(); }

  std::vector<std::string> failures;
  // Needs the scene loaded first, because it subscribes to the login object in it. The lambda
  // captures nothing and gets the fixture back through the bound pointer.
  void RecordFailures() {
    Auth().OnLoginFailed.Subscribe(Engine::Delegate<const std::string&>::Bound(this, [](void* self, const std::string& m) {
      static_cast<OutsideInputTest*>(self)->failures.push_back(m);
    }));
  }
};

TEST_F(OutsideInputTest, LoginAnswersThatCannotBeReadFailTheLoginAndTheGameGoesOn) {
  LoadPlatformScene();
  RecordFailures();
  struct Case {
    int status;
    std::string body;
    const char* failure;
  };
  // A double ends near 1.8e308, so 1e404 and 1e999 overflow. In the first two rows the whole
  // answer is unreadable and counts as one without id_token; in the next two only the token's
  // payload is. An unreadable error answer is quoted as it came, after the status line.
  const Case cases[] = {
      {200, "1e404", "Token response had no id_token."},
      {200, R"({"id_token":"x","expires_in":1e999})", "Token response had no id_token."},
      {200, R"({"id_token":")" + IdTokenWithPayload(R"({"name":"Ada","exp":1e404})") + R"("})",
       "Login failed: the identity token could not be read."},
      {200, R"({"id_token":")" + IdTokenWithPayload("1e404") + R"("})", "Login failed: the identity token could not be read."},
      {400, "1e404", "Token exchange failed: HTTP/1.1 400 Bad Request — 1e404"},
      {400, R"({"error":"invalid_grant","retry":-1e999})", "Token exchange failed: HTTP/1.1 400 Bad Request — "
                                                           R"({"error":"invalid_grant","retry":-1e999})"},
  };
  for (const Case& c : cases) {
    // Every row runs against the same login object, so a row also shows that the failure before it
    // did not block the next login.
    failures.clear();
    SetAnswer("/token", {c.status, c.body});
    LoginAndRedirect();
    EXPECT_EQ(failures, std::vector<std::string>{c.failure}) << c.body;
    EXPECT_FALSE(Auth().IsLoggedIn()) << c.body;
  }

  // The request itself succeeds and logs "Success"; only reading the profile fails. "Login
  // success: " has a small s, so the wait cannot be met by it.
  SetAnswer("/me", {200, R"({"name":"Grace","age":1e404})"});
  Auth().FetchUserInfo("access-t0ken");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Success"); }));
  Step(3);
  EXPECT_FALSE(log.Contains("Login success: "));
  // The name was readable, but one bad number rejects the profile as a whole, so no part of it is
  // taken over.
  EXPECT_EQ(Auth().UserInfo().name, "");
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "exception"));
}

TEST_F(OutsideInputTest, WalletAnswersWithNumbersTooLargeAreFailedRequests) {
  LoadPlatformScene();
  LogIn();
  const std::string api = "/rest/api/v1";
  // One number out of range spoils the whole answer, although the status is 200 and the other
  // fields are fine. The caller gets Success false with the parser's "number overflow" in Error,
  // not an exception.
  SetAnswer(api + "/clients/account-balance", {200, R"({"debits":1e404,"credits":1,"available":1})"});
  SetAnswer(api + "/leaderboard", {200, R"({"leaderboard":[{"username":"x","rank":1,"currentXP":1e999}]})"});
  std::optional<Vexa::VexaWalletBalanceResult> balance;
  std::optional<Vexa::VexaLeaderboardResult> board;
  Wallet().GetWalletBalance([&](const Vexa::VexaWalletBalanceResult& r) { balance = r; });
  Wallet().GetLeaderboard("cowrie", 10, std::nullopt, std::nullopt, [&](const Vexa::VexaLeaderboardResult& r) { board = r; });
  ASSERT_TRUE(StepUntil([&] { return balance && board; }));
  EXPECT_FALSE(balance->Success);
  EXPECT_NE(balance->Error.value_or("").find("number overflow"), std::string::npos) << balance->Error.value_or("");
  EXPECT_FALSE(board->Success);
  EXPECT_NE(board->Error.value_or("").find("number overflow"), std::string::npos) << board->Error.value_or("");
}

TEST_F(OutsideInputTest, AForgedDeepLinkWritesExactlyOneLogLine) {
  const std::filesystem::path file = scratch.Path() / "run.log";
  ASSERT_TRUE(Engine::Log::OpenFile(file.string()));
  LoadPlatformScene();
  Auth().Login();
  const std::string state = BrowserState();
  // Decoded, the error text holds a newline followed by a made-up INFO line, then a carriage
  // return and the terminal sequence that erases a line.
  deepLinks.Post("vexawallet://oauth-callback?state=" + state +
                 "&error=x%0AINFO%20%5BVexaXP%5D%202026-01-01T00:00:00Z%20%7C%20success%3DTrue%0D%1B%5B2K");
  Step();
  // Closed before reading, so that everything written is in the file.
  Engine::Log::CloseFile();
  std::vector<std::string> denied;
  for (const std::string& line : FileLines(file)) {
    // If the newline reached the file as it is, the rest of the text would begin a line of its own
    // with this prefix.
    EXPECT_FALSE(line.starts_with("INFO [VexaXP]")) << line;
    if (line.find("Vexa login denied") != std::string::npos) denied.push_back(line);
  }
  // Control characters appear as visible text, a backslash with "n", "r" or "x1b", which keeps the
  // entry on one line.
  EXPECT_EQ(denied, std::vector<std::string>{"WARN [VexaAuth] Vexa login denied: x\\nINFO [VexaXP] "
                                             "2026-01-01T00:00:00Z | success=True\\r\\x1b[2K"});
}

TEST_F(OutsideInputTest, AProviderThatNeverAnswersDoesNotHoldTheExitOrTheTransfer) {
  LoadPlatformScene("", 0.5f);
  // The last value holds the answer back, so the request stays open until something on the game's
  // side ends it.
  SetAnswer("/token", {200, "{}", "application/json", true});
  Auth().Login();
  deepLinks.Post(Redirect(Code, BrowserState()));
  ASSERT_TRUE(StepUntil([&] { return Seen("/token").size() == 1; }));

  // No frame runs while the program waits for its requests at exit; the transfer ends in curl.
  const Clock::time_point start = Clock::now();
  while (http.InFlight() > 0 && Clock::now() - start < std::chrono::seconds(5)) http.Poll();
  EXPECT_EQ(http.InFlight(), 0) << "the token request carries the login's bound itself";
  // Two seconds lie between the 0.5 s network timeout and the 5 s at which the loop above gives
  // up, so this passes only if the transfer ended by itself.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));

  Auth().Login();
  deepLinks.Post(Redirect(Code, BrowserState()));
  // Seen() still counts the request of the first login, so the second one makes two.
  ASSERT_TRUE(StepUntil([&] { return Seen("/token").size() == 2; }));
  const Clock::time_point quit = Clock::now();
  http.FinishInFlight();
  EXPECT_LT(Clock::now() - quit, std::chrono::seconds(1)) << "the exit does not wait for a login";
  EXPECT_EQ(http.InFlight(), 0);
}

}  // namespace
