// The program with the platform: a real OpenID provider, a stand-in wallet, the game's own
// browser command and its deep-link hand-over, end to end.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "../engine/os/ScopedEnvironment.h"
#include "platform_client/JwtDecoder.h"
#include "support/BrowserAgent.h"
#include "support/LoopbackHttpServer.h"
#include "support/OidcProvider.h"
#include "support/Program.h"

namespace {

namespace fs = std::filesystem;
using ::Test::ReadFile;
using ::Test::RunProgram;

// Put in front of each wallet route below, but not part of BaseUrl().
constexpr const char* WalletPath = "/rest/api/v1";
constexpr const char* ApiSecretForTest = "unit-api-key-7f3a9c";

// One XP request as it arrived: the X-API-TOKEN header and the raw body, both parsed later by the
// test.
struct XpReport {
  std::string token;
  std::string body;
};

// The wallet's side: accepts the credential check and records every XP report.
class StandInWallet {
 public:
  // The routes are registered before the server starts, so no request can arrive ahead of its
  // handler.
  StandInWallet() {
    server.Routes().Get(std::string(WalletPath) + "/clients/account-balance", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"debits":0,"credits":0,"available":0})", "application/json");
    });
    // The single entry here is what the log line "1 Leader board entries found!" counts.
    server.Routes().Post(std::string(WalletPath) + "/leaderboard", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"leaderboard":[{"username":"racer7","rank":1,"currentXP":340}]})", "application/json");
    });
    server.Routes().Post(std::string(WalletPath) + "/rewards/xp", [this](const httplib::Request& request, httplib::Response& response) {
      // The handler runs while the server is serving and the test reads from its own thread, so
      // both sides take the lock.
      std::lock_guard lock(mutex);
      reports.push_back({request.get_header_value("X-API-TOKEN"), request.body});
      response.set_content(R"({"type":"SUCCESS","message":"XP credited"})", "application/json");
    });
    server.Start();
  }
  std::string BaseUrl() const { return server.Url(""); }
  // Returns a copy made under the lock, so the caller can go through it while the server is still
  // running.
  std::vector<XpReport> Reports() {
    std::lock_guard lock(mutex);
    return reports;
  }

 private:
  ::Test::LoopbackHttpServer server;
  std::mutex mutex;
  std::vector<XpReport> reports;
};

// A loopback port that takes connections (the kernel completes them) and never says a word.
class SilentServer {
 public:
  SilentServer() {
    // The zeroed address leaves the port at 0, which lets the kernel choose a free one;
    // getsockname then fills in the port it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("no silent loopback server");
    port = ntohs(address.sin_port);
  }
  // The accepted connection stays open until here. Closing it earlier would end the game's
  // request, and the provider would no longer be silent.
  ~SilentServer() {
    if (client >= 0) close(client);
    close(fd);
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
  // True once a client has connected (within the bound).
  bool WaitForClient(std::chrono::milliseconds bound) {
    // A listening socket becomes readable when a connection is waiting to be accepted. A timeout
    // makes poll return 0, and the answer is then false.
    pollfd waiting{fd, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(bound.count())) != 1) return false;
    client = accept(fd, nullptr, nullptr);
    return client >= 0;
  }

 private:
  // The initialisers run before the constructor's body, so the socket already exists when the body
  // checks and binds it.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  int client = -1;
  int port = 0;
};

// The program started in the background, as a player starts it, to be quit later.
class BackgroundProgram {
 public:
  explicit BackgroundProgram(std::vector<std::string> arguments) {
    // The program's path goes first because argv[0] is the program itself. It must be inserted
    // before the pointers are taken, since an insertion can move the strings.
    arguments.insert(arguments.begin(), ZOLTA_BINARY);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // The child inherits this process's environment, so changes made by the fixture reach it. On
    // failure the pid's value is unspecified, hence the reset to -1 that Started() relies on.
    if (posix_spawn(&pid, ZOLTA_BINARY, nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
  }
  // Ends a program that is still running, for example when an assertion left the test early or
  // Quit gave up. The second waitpid reaps it so that no zombie remains.
  ~BackgroundProgram() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  bool Started() const { return pid > 0; }
  // Closes the window's way (SDL turns SIGTERM into a quit event); the exit status, or -1
  // when the program has not ended within the bound.
  int Quit(std::chrono::seconds bound) {
    // Needs Started() to be true: with a pid of -1, kill would signal every process the user may
    // signal.
    kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int raw = 0;
    while (waitpid(pid, &raw, WNOHANG) == 0) {
      // The pid is kept on this path, so the destructor still kills the program.
      if (std::chrono::steady_clock::now() > deadline) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The process has been reaped and its number may be reused, so the destructor must not signal
    // it.
    pid = -1;
    // An end by a signal also gives -1, so a program that SIGTERM simply kills does not count as a
    // clean quit.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

 private:
  pid_t pid = -1;
};

// Gives each test its own folder for settings, data and log. The environment is changed in the
// constructor, before a test starts a program, because a process receives its environment when it
// starts.
class PlatformProgramTest : public ::testing::Test {
 protected:
  PlatformProgramTest() {
    // The user's own settings and links stay out of the runs.
    environment.Set("XDG_CONFIG_HOME", (folder.Path() / "config").string());
    // The desktop entry test finds its file below this folder.
    environment.Set("XDG_DATA_HOME", (folder.Path() / "share").string());
    // Keys set in the shell that runs the tests must not reach the programs; a test that needs one
    // sets it itself.
    environment.Set("ZOLTA_VEXA_API_SECRET", std::nullopt);
    environment.Set("ZOLTA_VEXA_API_KEY", std::nullopt);
  }

  // Wraps the values in the "vexa" object. The file may hold the client secret, so only its owner
  // can read or write it.
  fs::path WriteSettings(const nlohmann::json& vexa) {
    fs::path file = folder.Path() / "settings.json";
    std::ofstream(file) << nlohmann::json{{"vexa", vexa}}.dump();
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    return file;
  }
  std::string DataDir() const { return (folder.Path() / "data").string(); }
  std::string LogFile() const { return (folder.Path() / "run.log").string(); }

  ::Test::TempDir folder;
  ::Test::ScopedEnvironment environment;
};

// The full chain in one process: login through the browser, a run by the autopilot, the XP report,
// then the online leaderboard. The log shows the order of events, the wallet's records show what
// was sent, and the recorded link gives the code that must stay out of the output.
TEST_F(PlatformProgramTest, AnAutopilotRunLogsInThroughTheBrowserAndADeepLinkThenReportsItsXp) {
  ::Test::OidcProvider provider;
  StandInWallet wallet;
  // Read again at the end to learn the login code of this run, which the test cannot know
  // beforehand.
  const std::string linkRecord = (folder.Path() / "deep-link.txt").string();
  environment.Set("ZOLTA_BROWSER_GAME", ZOLTA_BINARY);
  environment.Set("ZOLTA_BROWSER_DATA_DIR", DataDir());
  environment.Set("ZOLTA_BROWSER_RECORD", linkRecord);
  // The API key comes from the environment, as a deployment would keep it out of the file.
  environment.Set("ZOLTA_VEXA_API_KEY", ApiSecretForTest);
  const std::string browser = std::string(ZOLTA_SOURCE_DIR) + "/tests/oidc/browser.mjs";
  fs::path settings = WriteSettings({{"identityBaseUrl", provider.BaseUrl()},
                                     {"walletBaseUrl", wallet.BaseUrl()},
                                     {"clientId", provider.ClientId()},
                                     {"apiSecret", provider.ClientSecret()},
                                     {"apiUsername", "zolta-game"},
                                     {"browserCommand", {::Test::TestNode().string(), browser}}});

  // The online leaderboard opens with the Leaderboard state, two taps past the game over.
  folder.Write("taps.json", R"([{"on": "GameOver", "delay": 1, "tap": "/Level Rig/Game Over Screen/Panel/Continue"},
                                {"on": "Results", "delay": 1, "tap": "/Level Rig/Results Screen/Panel/Continue"}])");
  // Reaching GameOver is not enough here: the run goes on through Results to Leaderboard, so the
  // wallet is asked for its entries as well.
  auto run = RunProgram("--headless --scene Level1 --autopilot --exit-on-state Leaderboard --seed 7 --input-script " +
                        (folder.Path() / "taps.json").string() + " --settings " + settings.string() + " --data-dir " +
                        DataDir() + " --log-file " + LogFile());
  const std::string log = ReadFile(LogFile());
  ASSERT_EQ(run.status, 0) << run.err << log;

  EXPECT_NE(log.find("Login successful!"), std::string::npos) << log;
  EXPECT_NE(log.find("Successfully parsed profile! Welcome, Ada Racer"), std::string::npos);
  // The autopilot waited at the start screen until the login was through.
  const size_t runStart = log.find("Change game state to Gameplay");
  ASSERT_NE(runStart, std::string::npos);
  // Positions in the log stand for time: the login line must come before the change to Gameplay.
  EXPECT_LT(log.find("Login successful!"), runStart);
  EXPECT_NE(log.find("[VexaXP] "), std::string::npos);
  EXPECT_NE(log.find("| success=True | error= | raw={\"type\":\"SUCCESS\""), std::string::npos) << log;
  // It is filled before the program exits.
  EXPECT_NE(log.find("1 Leader board entries found!"), std::string::npos);

  std::vector<XpReport> reports = wallet.Reports();
  // Exactly one report for one finished run; a repeated one would credit the XP twice. The
  // assertion also protects reports[0] below.
  ASSERT_EQ(reports.size(), 1u);
  // The report must carry the token of the player who logged in, so its claims are compared with
  // the provider's user.
  nlohmann::json claims = nlohmann::json::parse(Vexa::JwtDecoder::DecodeIdTokenPayload(reports[0].token));
  EXPECT_EQ(claims["name"], "Ada Racer");
  EXPECT_EQ(claims["sub"], ::Test::OidcProvider::Subject);
  nlohmann::json payload = nlohmann::json::parse(reports[0].body);
  EXPECT_EQ(payload["description"], "Finished run");
  EXPECT_TRUE(payload["xpEarned"].is_number_integer());

  const std::string link = ReadFile(linkRecord);
  const std::string code = ::Test::QueryParameter(link, "code");
  // An empty code would be found at position 0 of any text and make the secret check below fail
  // for the wrong reason.
  ASSERT_FALSE(code.empty()) << link;
  const std::string everything = log + run.out + run.err;
  for (const std::string& secret : {provider.ClientSecret(), std::string(ApiSecretForTest), reports[0].token, code})
    EXPECT_EQ(everything.find(secret), std::string::npos) << "a secret reached the log or the console";
}

TEST_F(PlatformProgramTest, WithoutPlatformSettingsTheGamePlaysOfflineAndSaysSoOnce) {
  auto run = RunProgram("--headless --scene Level2 --autopilot --exit-on-state GameOver --seed 2 --data-dir " + DataDir() +
                        " --log-file " + LogFile());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string log = ReadFile(LogFile());
  const std::string notice = "Vexa login is off: no platform settings";
  ASSERT_NE(log.find(notice), std::string::npos) << log;
  // The second search starts one character past the first hit, so it can find only a repetition.
  EXPECT_EQ(log.find(notice, log.find(notice) + 1), std::string::npos);
  EXPECT_NE(log.find("Not logged in. Cannot submit xp"), std::string::npos);
  EXPECT_NE(run.out.find("\"state\":\"GameOver\""), std::string::npos);
}

TEST_F(PlatformProgramTest, WithNoGameRunningADeepLinkStartsOneThatReceivesIt) {
  // A link from an earlier game's login: this game's own attempt holds another state.
  fs::path settings = WriteSettings({{"identityBaseUrl", "http://127.0.0.1:" + std::to_string(::Test::LoopbackHttpServer::ClosedPort())},
                                     {"clientId", "zolta"},
                                     {"browserCommand", {"true"}}});
  auto run = RunProgram("--headless --scene Level1 --frames 30 --settings " + settings.string() + " --data-dir " + DataDir() +
                        " --log-file " + LogFile() + " --deep-link 'vexawallet://oauth-callback?code=c0de-from-before&state=old'");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string log = ReadFile(LogFile());
  EXPECT_NE(log.find("[VexaAuth] State mismatch"), std::string::npos) << log;
  EXPECT_EQ((log + run.out + run.err).find("c0de-from-before"), std::string::npos);
}

// Quits the game while its token request is waiting. The steps depend on one another: the browser
// URL gives the state, the link with that state starts the token request, and the silent provider
// keeps the request open until the quit.
TEST_F(PlatformProgramTest, QuittingDuringALoginWhoseProviderNeverAnswersEndsAtOnce) {
  SilentServer provider;
  const fs::path browserUrl = folder.Path() / "browser-url";
  // With sh -c, the first argument after the command text becomes $0. The login URL passed to the
  // browser command is therefore written to the file as it is, with no browser involved.
  fs::path settings = WriteSettings({{"identityBaseUrl", provider.BaseUrl()},
                                     {"clientId", "zolta"},
                                     {"browserCommand", {"/bin/sh", "-c", "printf '%s' \"$0\" > '" + browserUrl.string() + "'"}}});
  BackgroundProgram game({"--scene", "Level1", "--settings", settings.string(), "--data-dir", DataDir(), "--log-file", LogFile()});
  ASSERT_TRUE(game.Started());
  // Waits up to about 10 seconds, 500 rounds of 20 ms. It looks for the state and not just for the
  // file, which can exist before the URL is written.
  for (int i = 0; i < 500 && ::Test::QueryParameter(ReadFile(browserUrl.string()), "state").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::string state = ::Test::QueryParameter(ReadFile(browserUrl.string()), "state");
  ASSERT_FALSE(state.empty()) << ReadFile(LogFile());
  // This second program shares the data folder of the running game, hands its link over and exits
  // with 0. The state has to be the one just read, or the game would refuse the link as a
  // mismatch.
  auto handOver = RunProgram("--deep-link 'vexawallet://oauth-callback?code=c0de&state=" + state + "' --data-dir " + DataDir());
  ASSERT_EQ(handOver.status, 0) << handOver.err;
  // The connection shows that the game has taken the link and begun its token request, so the quit
  // below comes in the middle of it.
  ASSERT_TRUE(provider.WaitForClient(std::chrono::seconds(10))) << "the token request never came";

  const auto quit = std::chrono::steady_clock::now();
  // The wait allows 30 seconds although 4 is the limit checked next, so a slow quit is reported
  // with its exit status and not as a timeout.
  EXPECT_EQ(game.Quit(std::chrono::seconds(30)), 0) << ReadFile(LogFile());
  EXPECT_LT(std::chrono::steady_clock::now() - quit, std::chrono::seconds(4)) << ReadFile(LogFile());
}

TEST_F(PlatformProgramTest, APlatformUrlWithoutTlsToAnotherMachineIsRefusedAtStart) {
  fs::path settings = WriteSettings({{"identityBaseUrl", "https://id.example"}, {"clientId", "zolta"},
                                     {"walletBaseUrl", "http://wallet.example"}, {"browserCommand", {"true"}}});
  auto run = RunProgram("--headless --scene Level1 --frames 5 --settings " + settings.string() + " --data-dir " + DataDir());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("vexa.walletBaseUrl must be an https:// URL"), std::string::npos) << run.err;
}

TEST_F(PlatformProgramTest, TheDesktopEntryIsInstalledForTheConfiguredScheme) {
  // A scheme other than the usual vexawallet shows that the file name and the MIME type both
  // follow the settings.
  fs::path settings = WriteSettings({{"identityBaseUrl", "https://id.example"}, {"clientId", "zolta"}, {"mobileRedirectScheme", "zoltatest"}});
  auto run = RunProgram("--install-desktop-entry --settings " + settings.string());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string entry = ReadFile((folder.Path() / "share/applications/zolta-zoltatest.desktop").string());
  EXPECT_NE(entry.find("MimeType=x-scheme-handler/zoltatest;"), std::string::npos) << entry;
  EXPECT_NE(entry.find("--deep-link"), std::string::npos) << entry;

  // Settings that cannot be parsed must fail the installation too, not fall back to a default
  // scheme.
  fs::path broken = folder.Path() / "broken.json";
  std::ofstream(broken) << "{";
  EXPECT_EQ(RunProgram("--install-desktop-entry --settings " + broken.string()).status, 1);
}

}  // namespace
