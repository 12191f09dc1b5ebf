#include "platform_client/VexaManager.h"

#include <gtest/gtest.h>

#include <cctype>

#include "flow/GameManager.h"
#include "platform_client/VexaFixture.h"
#include "progress/StatManager.h"

namespace {

// "2026-12-23T01:19:01.1234567Z"
bool IsRoundTripUtc(const std::string& text) {
  // Each 'd' stands for one digit and other characters for themselves. The shape is 28 characters
  // long, the length used below to cut the time out of a log line.
  const std::string shape = "dddd-dd-ddTdd:dd:dd.dddddddZ";
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
  return true;
}

constexpr const char* XpPath = "/rest/api/v1/rewards/xp";
constexpr const char* StatsObject = R"({"name": "Stats", "components": [{"type": "Zolta.StatManager"}]})";

class VexaManagerTest : public ::Test::VexaFixture {
 protected:
  // Uses the instance directly, so the loaded scene must hold StatsObject.
  void SetScore(float score) { Zolta::StatManager::Instance->UpdateStat(Zolta::StatType::Score, score); }
  // Raises the event without a GameManager in the scene. With nothing in flight the wait ends at
  // once; the two extra frames leave room for the callback and its log lines.
  void GameOver() {
    Zolta::GameManager::OnGameOver.Raise(Zolta::GameOverReason::TimeUp);
    StepUntil([this] { return http.InFlight() == 0; });
    Step(2);
  }
  // The lines logged from "Points: " on.
  std::vector<std::string> ReportLines() const {
    std::vector<std::string> lines = log.Lines();
    // If no line starts with the prefix, the iterator is the end and the result is empty.
    auto points = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Points: ", 0) == 0; });
    return {points, lines.end()};
  }
};

TEST_F(VexaManagerTest, ALoggedOutGameOverSendsNothing) {
  LoadPlatformScene(StatsObject);
  Step();
  SetScore(12);
  GameOver();
  EXPECT_TRUE(log.Contains("Not logged in. Cannot submit xp"));
  EXPECT_TRUE(Seen(XpPath).empty());
  EXPECT_FALSE(log.Contains("Points: "));
}

TEST_F(VexaManagerTest, ALoggedInGameOverReportsTheTruncatedScoreAndLogsTheOutcome) {
  LoadPlatformScene(StatsObject);
  Step();
  LogIn();
  const std::string body = R"({"type":"SUCCESS","message":"XP credited"})";
  SetAnswer(XpPath, {200, body});
  const std::string session = Wallet().GameSessionId;
  // Everything after the time is known beforehand, because the session id stays the same for all
  // three rounds.
  const std::string tail = " | session=" + session + " | success=True | error= | raw=" + body;
  // The score is cut toward zero: 37.9 gives 37, and -2.5 gives -2 where rounding down would give
  // -3. A zero score is still reported.
  for (auto [score, xp] : {std::pair{37.9f, 37}, {-2.5f, -2}, {0.0f, 0}}) {
    // Emptying both records each round lets the counts below, one request and five lines, speak
    // for this score alone.
    ForgetSeen();
    log.Clear();
    SetScore(score);
    GameOver();
    std::vector<::Test::SeenRequest> sent = Seen(XpPath);
    ASSERT_EQ(sent.size(), 1u) << score;
    EXPECT_EQ(sent[0].body.rfind("{\"xpEarned\":" + std::to_string(xp) + ",\"description\":\"Finished run\",", 0), 0u)
        << sent[0].body;
    std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 5u) << score;
    EXPECT_EQ(lines[0], "Points: " + std::to_string(xp));
    EXPECT_EQ(lines[1], "XP submission success: True");
    EXPECT_EQ(lines[2], "XP submission rawResponse: " + body);
    EXPECT_EQ(lines[3], "XP submission Error: ");
    const std::string prefix = "[VexaXP] ";
    // The length is asserted first, because substr throws when its start lies past the end of a
    // shorter line.
    ASSERT_EQ(lines[4].size(), prefix.size() + 28 + tail.size()) << lines[4];
    EXPECT_EQ(lines[4].substr(0, prefix.size()), prefix);
    EXPECT_TRUE(IsRoundTripUtc(lines[4].substr(prefix.size(), 28))) << lines[4];
    EXPECT_EQ(lines[4].substr(prefix.size() + 28), tail);
  }
}

TEST_F(VexaManagerTest, AFailedReportIsOnlyLogged) {
  LoadPlatformScene(StatsObject);
  Step();
  LogIn();
  // The status is 200, yet the type ERROR makes this a failure, and its message becomes the logged
  // error.
  SetAnswer(XpPath, {200, R"({"type":"ERROR","message":"Session closed"})"});
  log.Clear();
  GameOver();
  EXPECT_TRUE(log.Contains("XP submission success: False"));
  EXPECT_TRUE(log.Contains("XP submission Error: Session closed"));
  EXPECT_TRUE(log.Contains(R"(| success=False | error=Session closed | raw={"type":"ERROR","message":"Session closed"})"));
  EXPECT_EQ(Seen(XpPath).size(), 1u) << "no retry";
}

// The whole happy path, with every line the log saw checked for the secrets it must never hold.
TEST_F(VexaManagerTest, NoSecretOrTokenReachesTheLog) {
  LoadPlatformScene(StatsObject);
  Step();
  SetScore(55);
  SetAnswer(XpPath, {200, R"({"type":"SUCCESS"})"});
  const std::string idToken = IdTokenFor("Ada");
  LogIn(idToken);
  ASSERT_TRUE(Auth().IsLoggedIn());
  GameOver();
  ASSERT_EQ(Seen(XpPath).size(), 1u);
  std::vector<::Test::SeenRequest> token = Seen("/token");
  ASSERT_EQ(token.size(), 1u);
  // ParseQuery is given a URL's query, so the form-encoded body gets a leading "?".
  const std::string verifier = Vexa::ParseQuery("?" + token[0].body)["code_verifier"];
  // 43 is the shortest verifier PKCE allows. The check also matters below: an empty text is found
  // in every line and would be reported as a leaked secret.
  ASSERT_EQ(verifier.size(), 43u);
  // Takes the text between the two dots: in "aa.bbb.cc" they are at 2 and 6, so 6 - 2 - 1 = 3
  // characters from position 3.
  const std::string payload = idToken.substr(idToken.find('.') + 1, idToken.rfind('.') - idToken.find('.') - 1);

  // These two lines show that the log did record the login and the report; on an empty log the
  // loop below would pass without testing anything.
  EXPECT_TRUE(log.Contains("Successfully parsed profile! Welcome, Ada"));
  EXPECT_TRUE(log.Contains("[VexaXP] "));
  for (const std::string& line : log.Lines()) {
    for (const std::string& secret : {std::string(ClientSecret), std::string(ApiKey), idToken, payload,
                                      std::string(Code), verifier}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << "\"" << line << "\" holds a secret";
    }
  }
}

}  // namespace
