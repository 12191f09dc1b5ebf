#include "platform_client/VexaWallet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "platform_client/VexaFixture.h"
#include "support/RawHttpCapture.h"

namespace {

using Vexa::VexaLeaderboardResult;
using Vexa::VexaWalletBalanceResult;
using Vexa::VexaWalletResult;

constexpr const char* Api = "/rest/api/v1";

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

class VexaWalletTest : public ::Test::VexaFixture {
 protected:
  // Runs operation with a callback, steps until it has answered, and checks it answered once.
  template <class Result, class Operation>
  Result Call(Operation operation) {
    // If no answer comes within StepUntil's bound, this value-initialised result is returned and
    // the count below fails.
    Result result{};
    int calls = 0;
    operation([&](const Result& answer) {
      result = answer;
      ++calls;
    });
    // An operation that answers at once has already raised the count, so no frame is stepped here.
    StepUntil([&] { return calls > 0; });
    // Three more frames give a second callback the chance to show up in the count.
    Step(3);
    EXPECT_EQ(calls, 1);
    return result;
  }

  // The result type is named because it can't be deduced from the operation.
  VexaWalletResult Xp(int xp = 120) {
    return Call<VexaWalletResult>([&](auto callback) { Wallet().GiveXpReward(xp, "Finished run", callback); });
  }
};

TEST_F(VexaWalletTest, SessionIdIsAFreshLowerCaseGuidAndASecondWalletRemovesItself) {
  LoadPlatformScene(R"({"name": "Second", "components": [{"type": "Vexa.VexaWallet"}]})");
  const std::string& session = Wallet().GameSessionId;
  ASSERT_EQ(session.size(), 36u);
  for (size_t i = 0; i < session.size(); ++i) {
    // A GUID is written as groups of 8, 4, 4, 4 and 12 digits: 32 digits and 4 hyphens make 36
    // characters, with the hyphens at 8, 13, 18 and 23.
    bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    EXPECT_TRUE(hyphen ? session[i] == '-' : IsLowerHex(session[i])) << session;
  }
  EXPECT_EQ(&Wallet().gameObject(), Find("/Vexa"));
  EXPECT_TRUE(log.Contains("More than one Vexa.VexaWallet exists. Destroying self..."));
  // The second wallet's removal is checked only after a frame has run, and it takes the whole
  // object with it.
  Step();
  EXPECT_EQ(Find("/Second"), nullptr);
}

TEST_F(VexaWalletTest, HeadersGoOutUserThenKeyThenTokenLast) {
  // The wallet wakes after the login, so the one-shot capture sees the reward and not the check.
  Vexa::VexaSettings::Active() = ServerSettings();
  LoadScene(R"({"scene": "Headers", "objects": [
    {"name": "Vexa", "components": [{"type": "Vexa.VexaAuth"}]},
    {"name": "Wallet", "active": false, "components": [{"type": "Vexa.VexaWallet", "auth": "/Vexa#Vexa.VexaAuth"}]}]})");
  LogIn();
  ASSERT_TRUE(Auth().IsLoggedIn());
  ::Test::RawHttpCapture capture;
  std::string captureUrl = capture.Url();
  // The URL's last character is cut off so that base and path join with the single slash the
  // request line below expects. This happens before the wallet becomes active.
  Vexa::VexaSettings::Active().walletBaseUrl = captureUrl.substr(0, captureUrl.size() - 1);
  Find("/Wallet")->SetActive(true);
  Xp();

  const std::string& head = capture.Head();
  EXPECT_EQ(head.rfind("POST /rest/api/v1/rewards/xp HTTP/1.1\r\n", 0), 0u) << head;
  // Each pattern includes the line breaks on both sides, so it matches a whole header line and not
  // a part of one.
  size_t type = head.find("\r\nContent-Type: application/json\r\n");
  size_t user = head.find(std::string("\r\nX-API-USERNAME: ") + ApiUsername + "\r\n");
  size_t key = head.find(std::string("\r\nX-API-KEY: ") + ApiKey + "\r\n");
  size_t token = head.find("\r\nX-API-TOKEN: " + Auth().IdToken() + "\r\n");
  // Asserting the last header is enough: npos is the largest size_t, so if an earlier header were
  // missing, one of the comparisons below would fail.
  ASSERT_NE(token, std::string::npos) << head;
  EXPECT_LT(type, user) << head;
  EXPECT_LT(user, key) << head;
  EXPECT_LT(key, token) << head;
}

TEST_F(VexaWalletTest, OnlyRewardsCarryTheTokenAndEveryRequestCarriesTheKeys) {
  LoadPlatformScene();
  LogIn();
  // The login has sent requests of its own; they are dropped so that each path is counted from
  // here.
  ForgetSeen();
  SetAnswer(std::string(Api) + "/rewards/xp", {200, ""});
  SetAnswer(std::string(Api) + "/leaderboard", {200, R"({"leaderboard": []})"});
  Xp();
  Call<VexaLeaderboardResult>([&](auto cb) { Wallet().GetLeaderboard("cowrie", 10, std::nullopt, std::nullopt, cb); });
  for (const char* path : {"/rewards/xp", "/leaderboard"}) {
    std::vector<::Test::SeenRequest> seen = Seen(std::string(Api) + path);
    ASSERT_EQ(seen.size(), 1u) << path;
    const auto& headers = seen[0].headers;
    EXPECT_EQ(headers.find("X-API-USERNAME")->second, ApiUsername) << path;
    EXPECT_EQ(headers.find("X-API-KEY")->second, ApiKey) << path;
    EXPECT_EQ(headers.find("Content-Type")->second, "application/json") << path;
    // The count is 1 for the reward and 0 for the leaderboard, although the user is logged in for
    // both.
    EXPECT_EQ(headers.count("X-API-TOKEN"), std::string(path) == "/rewards/xp" ? 1u : 0u) << path;
  }
}

TEST_F(VexaWalletTest, PayloadsAreCompactWithMembersInOrder) {
  LoadPlatformScene();
  LogIn();
  const std::string session = Wallet().GameSessionId;
  struct Case {
    const char* path;
    std::function<void(Vexa::VexaWallet&)> send;
    std::string expected;  // "{tx}" stands for a fresh transaction id
  };
  // The XP payload leaves out a transaction id even when one is given. Points without an id get a
  // fresh one, and a given id such as "t-9" goes out unchanged. For the leaderboard a missing
  // period becomes an empty text and a missing ranking "highest". Game data is sent exactly as
  // given, with its spaces.
  const Case cases[] = {
      {"/rewards/xp", [](auto& w) { w.GiveXpReward(120, "Finished run", {}, std::string("tx-not-sent")); },
       R"({"xpEarned":120,"description":"Finished run","gameSessionId":")" + session + R"(","metadata":{}})"},
      {"/rewards", [](auto& w) { w.GivePointsReward(5, "Bonus", {}); },
       R"({"pointsEarned":5,"description":"Bonus","gameSessionId":")" + session + R"(","transactionId":"{tx}","metadata":{}})"},
      {"/rewards/airtime", [](auto& w) { w.GiveAirtimeReward(50, "+2348000000000", "Top-up", {}, std::string("t-9")); },
       R"({"airtimeReward":50,"description":"Top-up","recipientNumber":"+2348000000000","gameSessionId":")" + session +
           R"(","transactionId":"t-9","metadata":{}})"},
      {"/transactions/status", [](auto& w) { w.GetTransactionStatus("t-9"); }, R"({"transactionId":"t-9"})"},
      {"/leaderboard", [](auto& w) { w.GetLeaderboard("cowrie", 10, std::nullopt, std::nullopt); },
       R"({"rewardType":"cowrie","maxEntries":10,"leaderboardPeriod":"","bestPointsRanking":"highest"})"},
      {"/leaderboard", [](auto& w) { w.GetLeaderboard("xp", 3, std::string("weekly"), std::string("latest")); },
       R"({"rewardType":"xp","maxEntries":3,"leaderboardPeriod":"weekly","bestPointsRanking":"latest"})"},
      {"/metadata/update/game-data", [](auto& w) { w.SetGameData(R"({ "level" : 2 })"); }, R"({ "level" : 2 })"},
  };
  for (const Case& c : cases) {
    ForgetSeen();
    c.send(Wallet());
    // No callback is passed, so the wait is for the network to go idle. These paths have no answer
    // set and get a 404, which doesn't matter because only the request is checked.
    StepUntil([&] { return http.InFlight() == 0; });
    std::vector<::Test::SeenRequest> seen = Seen(std::string(Api) + c.path);
    ASSERT_EQ(seen.size(), 1u) << c.path;
    EXPECT_EQ(seen[0].method, "POST");
    std::string expected = c.expected;
    // A fresh id can't be known beforehand. It is read from the sent body, checked to be 8
    // lower-case hex digits, and put in place of the 4 characters "{tx}".
    if (size_t tx = expected.find("{tx}"); tx != std::string::npos) {
      std::string sent = nlohmann::json::parse(seen[0].body).value("transactionId", "");
      EXPECT_EQ(sent.size(), 8u) << sent;
      EXPECT_TRUE(std::all_of(sent.begin(), sent.end(), IsLowerHex)) << sent;
      expected.replace(tx, 4, sent);
    }
    // The bodies are compared as text and not as parsed JSON, so member order and spacing count.
    EXPECT_EQ(seen[0].body, expected);
  }
}

TEST_F(VexaWalletTest, GenericResultRules) {
  LoadPlatformScene();
  LogIn();
  const std::string unreadable = "Could not read the answer from Vexa: ";
  struct Case {
    int status;
    std::string body;
    const char* contentType;
    bool success;
    std::optional<std::string> error;  // a prefix of the error; nullopt: none
  };
  // An empty body with status 200 is a success. Otherwise the body must be a JSON object, whatever
  // its content type. The type "ERROR" fails the call even with status 200, but is matched by
  // exact case, so "error" passes. With a failing status the message of an ERROR body is
  // preferred, and without one the status line is the error. 1e999 is valid JSON but too large for
  // a double, so it counts as unreadable.
  const Case cases[] = {
      {200, "", "text/plain", true, std::nullopt},
      {200, R"({"type":"SUCCESS","message":"credited"})", "application/json", true, std::nullopt},
      {200, R"({"type":"ERROR","message":"Daily limit reached"})", "application/json", false, "Daily limit reached"},
      {200, R"({"type":"error","message":"lower case is no error"})", "application/json", true, std::nullopt},
      {400, R"({"type":"ERROR","message":"Bad session"})", "application/json", false, "Bad session"},
      {404, R"({"type":"ERROR"})", "application/json", false, "HTTP/1.1 404"},
      {500, "<html><body>It broke</body></html>", "text/html", false, "HTTP/1.1 500"},
      {200, "<html>not json</html>", "text/html", false, unreadable + "parse error"},
      {200, R"(["a list"])", "application/json", false, unreadable + "the answer is not a JSON object"},
      {200, R"({"type":"SUCCESS","amount":1e999})", "application/json", false, unreadable + "number overflow"},
      {200, R"({"type":"ERROR","message":7})", "application/json", false, unreadable + "\"message\" is not a text"},
  };
  for (const Case& c : cases) {
    SetAnswer(std::string(Api) + "/rewards/xp", {c.status, c.body, c.contentType});
    VexaWalletResult result = Xp();
    EXPECT_EQ(result.Success, c.success) << c.body;
    // The body is handed over on failure as well, and an empty one arrives as an empty text, not
    // as nullopt.
    EXPECT_EQ(result.RawResponse, c.body);
    if (!c.error) {
      EXPECT_EQ(result.Error, std::nullopt) << c.body;
    } else {
      ASSERT_TRUE(result.Error.has_value()) << c.body;
      // Only the start is compared, since a parser's or a status line's further text follows it.
      EXPECT_EQ(result.Error->rfind(*c.error, 0), 0u) << *result.Error;
    }
  }
}

TEST_F(VexaWalletTest, ATimeOutFailsWithTheTransportText) {
  // The login runs under the same short limit, but its answers are not held back.
  LoadPlatformScene("", 0.3f);
  LogIn();
  // The last value holds the answer at the gate until the fixture's destructor opens it, so the
  // 0.3 seconds run out first. The body would mean success, so a failure can only come from the
  // time-out.
  SetAnswer(std::string(Api) + "/rewards/xp", {200, R"({"type":"SUCCESS"})", "application/json", true});
  VexaWalletResult result = Xp();
  EXPECT_FALSE(result.Success);
  EXPECT_EQ(result.Error, Engine::HttpResponse::TimedOut);
}

TEST_F(VexaWalletTest, ARefusedConnectionFailsButDoesNotRejectTheCredentials) {
  Vexa::VexaSettings settings = ServerSettings();
  // Nothing listens on this port, so the connection fails before any HTTP status exists.
  settings.walletBaseUrl = "http://127.0.0.1:" + std::to_string(::Test::LoopbackHttpServer::ClosedPort());
  Vexa::VexaSettings::Active() = settings;
  LoadPlatformScene();
  VexaWalletBalanceResult balance = Call<VexaWalletBalanceResult>([&](auto cb) { Wallet().GetWalletBalance(cb); });
  EXPECT_FALSE(balance.Success);
  EXPECT_FALSE(balance.Error.value_or("").empty());
  EXPECT_EQ(balance.Debits + balance.Credits + balance.Available, 0);
  // Without a status there is no verdict on the keys, so they count as valid and a lost connection
  // is not taken for a rejection.
  EXPECT_TRUE(Call<bool>([&](auto cb) { Wallet().CheckCredentialsValid(cb); }));
}

TEST_F(VexaWalletTest, CredentialsAreRejectedBy401And403Only) {
  LoadPlatformScene();
  // The body is the same in each case, so the status alone decides. A 404 or 500 says nothing
  // about the keys and leaves them valid.
  for (auto [status, valid] : {std::pair{200, true}, {401, false}, {403, false}, {404, true}, {500, true}}) {
    SetAnswer(std::string(Api) + "/clients/account-balance", {status, "{}"});
    EXPECT_EQ(Call<bool>([&](auto cb) { Wallet().CheckCredentialsValid(cb); }), valid) << status;
  }
}

TEST_F(VexaWalletTest, BalanceResults) {
  LoadPlatformScene();
  struct Case {
    int status;
    const char* body;
    bool success;
    int debits, credits, available;
    const char* errorPrefix;
  };
  // A missing number reads as 0, so {"credits":4} gives 0, 4, 0, and an unknown member such as
  // "currency" is ignored. With a failing status, numbers in the body are not taken over. Unlike
  // for a reward, an empty body is a failure here. A number in quotes or with a fraction is an
  // error and is not converted.
  const Case cases[] = {
      {200, R"({"debits":3,"credits":10,"available":7,"currency":"NGN"})", true, 3, 10, 7, ""},
      {200, R"({"credits":4})", true, 0, 4, 0, ""},
      {500, R"({"debits":3,"credits":10,"available":7})", false, 0, 0, 0, "HTTP/1.1 500"},
      {200, "", false, 0, 0, 0, "Could not read the answer from Vexa: "},
      {200, R"({"debits":"3"})", false, 0, 0, 0, "Could not read the answer from Vexa: \"debits\" is not a whole number"},
      {200, R"({"debits":2.5})", false, 0, 0, 0, "Could not read the answer from Vexa: \"debits\" is not a whole number"},
  };
  for (const Case& c : cases) {
    SetAnswer(std::string(Api) + "/clients/account-balance", {c.status, c.body});
    VexaWalletBalanceResult result = Call<VexaWalletBalanceResult>([&](auto cb) { Wallet().GetWalletBalance(cb); });
    EXPECT_EQ(result.Success, c.success) << c.body;
    EXPECT_EQ(result.Debits, c.debits) << c.body;
    EXPECT_EQ(result.Credits, c.credits) << c.body;
    EXPECT_EQ(result.Available, c.available) << c.body;
    EXPECT_EQ(result.Error.has_value(), !c.success) << c.body;
    // Every text starts with an empty prefix, so for the successful cases it is the has_value
    // check above that shows there is no error.
    EXPECT_EQ(result.Error.value_or("").rfind(c.errorPrefix, 0), 0u) << result.Error.value_or("");
  }
}

TEST_F(VexaWalletTest, LeaderboardResults) {
  LoadPlatformScene();
  // The entries are out of rank order and one has an unknown member, to show that the wallet
  // neither sorts them nor stumbles over additions.
  SetAnswer(std::string(Api) + "/leaderboard",
            {200, R"({"leaderboard":[{"username":"zed","rank":2,"currentXP":90},{"username":"racer7","rank":1,"currentXP":340,"extra":true}]})"});
  auto fetch = [&] {
    return Call<VexaLeaderboardResult>([&](auto cb) { Wallet().GetLeaderboard("cowrie", 10, std::nullopt, std::nullopt, cb); });
  };
  VexaLeaderboardResult result = fetch();
  ASSERT_TRUE(result.Success);
  ASSERT_TRUE(result.Entries.has_value());
  ASSERT_EQ(result.Entries->size(), 2u);
  EXPECT_EQ((*result.Entries)[0].username, "zed") << "the server's order is kept";
  EXPECT_EQ((*result.Entries)[1].rank, 1);
  EXPECT_EQ((*result.Entries)[1].currentXP, 340);

  // A readable answer without the list is a success with an empty list, unlike the cases below,
  // where the list is absent from the result altogether.
  SetAnswer(std::string(Api) + "/leaderboard", {200, R"({"other":1})"});
  result = fetch();
  EXPECT_TRUE(result.Success);
  EXPECT_TRUE(result.Entries.has_value() && result.Entries->empty());

  // Four ways to be unreadable: no JSON at all, a list that is an object, entries that are
  // numbers, and a rank that is a text.
  for (const char* unreadable : {"<html>", R"({"leaderboard":{"a":1}})", R"({"leaderboard":[1,2]})",
                                 R"({"leaderboard":[{"rank":"first"}]})"}) {
    SetAnswer(std::string(Api) + "/leaderboard", {200, unreadable});
    result = fetch();
    EXPECT_FALSE(result.Success) << unreadable;
    EXPECT_FALSE(result.Entries.has_value()) << unreadable;
    EXPECT_EQ(result.Error.value_or("").rfind("Could not read the answer from Vexa: ", 0), 0u) << unreadable;
  }

  // The body is valid JSON, but the status fails the call and its status line becomes the error.
  SetAnswer(std::string(Api) + "/leaderboard", {502, "{}"});
  result = fetch();
  EXPECT_FALSE(result.Success);
  EXPECT_FALSE(result.Entries.has_value());
  EXPECT_EQ(result.Error.value_or("").rfind("HTTP/1.1 502", 0), 0u) << result.Error.value_or("");
}

TEST_F(VexaWalletTest, GameDataIsPassedOnUnread) {
  LoadPlatformScene();
  // The same body would fail a reward as unreadable. Here it is a success, because the text is
  // handed on without being parsed.
  SetAnswer(std::string(Api) + "/metadata/game-data", {200, "level=2; not json", "text/plain"});
  VexaWalletResult result = Call<VexaWalletResult>([&](auto cb) { Wallet().GetGameData(cb); });
  EXPECT_TRUE(result.Success);
  EXPECT_EQ(result.Error, std::nullopt);
  EXPECT_EQ(result.RawResponse, "level=2; not json");
  ASSERT_EQ(Seen(std::string(Api) + "/metadata/game-data").size(), 1u);
  EXPECT_EQ(Seen(std::string(Api) + "/metadata/game-data")[0].method, "GET");
}

TEST_F(VexaWalletTest, RewardsBeforeLoginSendNothingButTheBalanceIsStillAsked) {
  LoadPlatformScene();
  SetAnswer(std::string(Api) + "/clients/account-balance", {200, R"({"available":1})"});
  const std::string notLoggedIn = "Not logged in to Vexa — call VexaAuth.Login() first.";
  std::vector<VexaWalletResult> results;
  auto keep = [&](const VexaWalletResult& r) { results.push_back(r); };
  // The type of keep fixes the callback, and the explicit nullopt means that no transaction id is
  // given.
  Wallet().GiveXpReward(1, "Finished run", keep, std::nullopt);
  Wallet().GivePointsReward(1, "p", keep);
  Wallet().GiveAirtimeReward(1, "+1", "a", keep);
  // No frame has been stepped yet, so the three callbacks must have run inside the calls
  // themselves.
  ASSERT_EQ(results.size(), 3u) << "answered at once";
  for (const VexaWalletResult& r : results) {
    EXPECT_FALSE(r.Success);
    EXPECT_EQ(r.Error, notLoggedIn);
    EXPECT_EQ(r.RawResponse, std::nullopt);
  }
  EXPECT_EQ(http.InFlight(), 0);
  // The balance is asked with the API keys alone, so it works before a login.
  EXPECT_TRUE(Call<VexaWalletBalanceResult>([&](auto cb) { Wallet().GetWalletBalance(cb); }).Success);
  // Sizes can't be negative, so a sum of 0 means that each of the three paths was left alone.
  EXPECT_EQ(Seen(std::string(Api) + "/rewards/xp").size() + Seen(std::string(Api) + "/rewards").size() +
                Seen(std::string(Api) + "/rewards/airtime").size(),
            0u);
}

TEST_F(VexaWalletTest, WithoutWalletSettingsNothingIsSent) {
  Vexa::VexaSettings settings = ServerSettings();
  // The identity URL and client id stay set, so LoginConfigured() still holds and
  // LoadPlatformScene keeps these settings instead of putting the full ones back.
  settings.walletBaseUrl.clear();
  Vexa::VexaSettings::Active() = settings;
  LoadPlatformScene();
  std::vector<std::optional<std::string>> errors;
  Wallet().GetWalletBalance([&](const VexaWalletBalanceResult& r) { errors.push_back(r.Error); });
  Wallet().GetLeaderboard("cowrie", 10, std::nullopt, std::nullopt, [&](const VexaLeaderboardResult& r) { errors.push_back(r.Error); });
  Wallet().GetGameData([&](const VexaWalletResult& r) { errors.push_back(r.Error); });
  Wallet().SetGameData("{}", [&](const VexaWalletResult& r) { errors.push_back(r.Error); });
  Wallet().GetTransactionStatus("t", [&](const VexaWalletResult& r) { errors.push_back(r.Error); });
  // Starts as true, so the false below can only come from the callback.
  bool valid = true;
  Wallet().CheckCredentialsValid([&](bool v) { valid = v; });
  EXPECT_FALSE(valid);
  // The five operations have answered without a frame being stepped, each with an error of its own
  // result type.
  ASSERT_EQ(errors.size(), 5u);
  for (const auto& error : errors) EXPECT_EQ(error, "Vexa wallet is off: no platform settings");
  EXPECT_EQ(http.InFlight(), 0);
}

TEST_F(VexaWalletTest, ADestroyedWalletNeverCallsBack) {
  LoadPlatformScene();
  // The answer is held so that the request is still open when the wallet is destroyed.
  SetAnswer(std::string(Api) + "/clients/account-balance", {200, "{}", "application/json", true});
  int calls = 0;
  Wallet().GetWalletBalance([&](const VexaWalletBalanceResult&) { ++calls; });
  Engine::Destroy(Find("/Vexa"));
  // The frame carries out the destruction before the gate opens, so the answer arrives when the
  // wallet is gone.
  Step();
  OpenGate();
  // The request must really have ended; if it were still open, a count of 0 would prove nothing.
  ASSERT_TRUE(StepUntil([&] { return http.InFlight() == 0; }));
  Step(2);
  EXPECT_EQ(calls, 0);
}

}  // namespace

namespace {

TEST_F(VexaWalletTest, WithoutANetworkNothingIsSentAndTheCredentialsAreNotJudged) {
  LoadPlatformScene();
  // The settings are complete, but without this system the wallet has nothing to send with.
  runtime->RemoveSystem(&http);
  std::optional<std::string> error;
  Wallet().GetWalletBalance([&](const VexaWalletBalanceResult& r) { error = r.Error; });
  EXPECT_EQ(error, "Vexa wallet has no network access");
  // Starts as false, so the true below comes from the callback. Missing settings make the same
  // check answer false, while a missing network leaves the keys unjudged.
  bool valid = false;
  Wallet().CheckCredentialsValid([&](bool v) { valid = v; });
  EXPECT_TRUE(valid);
}

}  // namespace
