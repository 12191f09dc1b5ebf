/*
 * Checks how a link gets from a second process to the running game over a Unix socket in the data
 * folder. Listen() makes the folder, locks it and starts the server. Each ProcessInput() then
 * takes in what has arrived, and the fixture's handler collects the delivered links in received.
 * Some tests send through DeepLinkClient, others write raw bytes to control what arrives and when.
 * The rest cover sockets left by a dead game, folders already locked or open to others, and links
 * posted from within the process.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <future>

#include "engine/core/Log.h"
#include "engine/os/DeepLinkClient.h"
#include "engine/os/DeepLinkServer.h"
#include "engine/os/UserFolders.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using Engine::Os::DataFolderLock;
using Engine::Os::DeepLinkClient;
using Engine::Os::DeepLinkServer;
using Engine::Os::UniqueFd;

class DeepLinkTest : public ::testing::Test {
 protected:
  DeepLinkTest() {
    Engine::Log::SetConsole(false);
    // The handler gets the address of received as its context, so that list must outlive the
    // server. It does, being declared before it.
    server.OnDeepLink.Subscribe(Engine::Event<const std::string&>::Handler::Bound(
        &received, [](void* list, const std::string& url) { static_cast<std::vector<std::string>*>(list)->push_back(url); }));
  }
  ~DeepLinkTest() override { Engine::Log::SetConsole(true); }

  fs::path SocketFile() const { return dataDir / "deep-link.sock"; }

  // As the game does: the folder made, then locked, then the server listens.
  bool Listen() {
    Engine::Os::CreatePrivateFolders(dataDir);
    lock = DataFolderLock(dataDir);
    return server.Listen(lock);
  }

  // A client of the test's own, to control exactly when bytes arrive.
  UniqueFd ConnectRaw() const {
    UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, SocketFile().c_str());
    EXPECT_EQ(connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    timeval bound{5, 0};  // a server that never answers fails the test instead of hanging it
    setsockopt(fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    return fd;
  }
  static void Write(const UniqueFd& fd, std::string_view bytes) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error, where a SIGPIPE would end
    // the whole test program.
    ASSERT_EQ(send(fd.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // Everything the server answered until it closed the connection.
  static std::string Reply(const UniqueFd& fd) {
    // Reads until the server closes the connection, or until the receive time-out set in
    // ConnectRaw() makes read() fail.
    std::string reply;
    char buffer[64];
    ssize_t count;
    while ((count = read(fd.Get(), buffer, sizeof buffer)) > 0) reply.append(buffer, static_cast<size_t>(count));
    return reply;
  }
  // Polls the server, as frames would, while a real client waits for its answer.
  bool SendThroughClient(const std::string& url) {
    // The client waits for an answer that only ProcessInput() gives, so it runs on a thread of its
    // own. Called on this thread it would wait for a server that nobody polls.
    std::future<bool> sent = std::async(std::launch::async, [&] { return DeepLinkClient::Send(dataDir, url); });
    while (sent.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) server.ProcessInput();
    return sent.get();
  }
  // A socket file as a game that died leaves it: bound, then closed without unlinking.
  void LeaveStaleSocket() const {
    fs::create_directory(dataDir);
    chmod(dataDir.c_str(), 0700);
    // The descriptor is closed at the end of this method, but the file made by bind() stays, and
    // connecting to it is refused because nobody listens.
    UniqueFd dead(socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, SocketFile().c_str());
    ASSERT_EQ(bind(dead.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }

  ::Test::TempDir folder;
  // Initialised from folder, which must therefore be declared first. The directory itself is not
  // made here, so a test can choose its mode or leave it out.
  fs::path dataDir = folder.Path() / "data";
  Engine::LogCapture log;
  std::vector<std::string> received;
  DataFolderLock lock;  // outlives the server, as the game's does
  DeepLinkServer server;
};

TEST_F(DeepLinkTest, ListenMakesASocketOnlyTheUserCanOpen) {
  ASSERT_TRUE(Listen()) << server.Error();
  struct stat info {};
  // lstat() does not follow links, so a symbolic link to a socket would not pass.
  ASSERT_EQ(lstat(SocketFile().c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_uid, geteuid());
}

TEST_F(DeepLinkTest, LineReachesTheHandlerInTheNextPoll) {
  ASSERT_TRUE(Listen());
  UniqueFd client = ConnectRaw();
  Write(client, "vexawallet://oauth-callback?code=abc&state=xyz\n");
  // The bytes are already sent, but links are delivered only from ProcessInput(), so the handler
  // runs at a known point of the frame.
  EXPECT_TRUE(received.empty());
  server.ProcessInput();
  EXPECT_EQ(received, std::vector<std::string>{"vexawallet://oauth-callback?code=abc&state=xyz"});
  // One poll accepts the connection, delivers the line without its newline, answers and closes,
  // otherwise Reply() would run into its time-out.
  EXPECT_EQ(Reply(client), "OK\n");
}

TEST_F(DeepLinkTest, ClientHandsTheUrlToTheRunningGame) {
  ASSERT_TRUE(Listen());
  EXPECT_TRUE(SendThroughClient("vexawallet://oauth-callback?code=a%20b&state=s"));
  EXPECT_EQ(received, std::vector<std::string>{"vexawallet://oauth-callback?code=a%20b&state=s"});
}

TEST_F(DeepLinkTest, ClientFindsNoGameWhereNoneListens) {
  // First the folder does not exist at all, then it holds a socket file with no listener. The
  // client must report both as no running game.
  EXPECT_FALSE(DeepLinkClient::Send(dataDir, "vexawallet://oauth-callback?code=1"));
  LeaveStaleSocket();
  EXPECT_FALSE(DeepLinkClient::Send(dataDir, "vexawallet://oauth-callback?code=1"));
}

TEST_F(DeepLinkTest, ServerWithoutTheFolderLockFailsAndTheRunningGameGoesOn) {
  ASSERT_TRUE(Listen());
  {
    DeepLinkServer second;
    // The fixture holds the folder, so this new lock is not held. Its error text becomes the end
    // of the server's own message, after the folder's name.
    EXPECT_FALSE(second.Listen(DataFolderLock(dataDir)));
    EXPECT_FALSE(second.IsListening());
    EXPECT_EQ(second.Error(), "Deep links: " + dataDir.string() + ": another game is already running with it");
  }
  EXPECT_TRUE(fs::exists(SocketFile())) << "the failed server leaves the running game's socket alone";
  EXPECT_TRUE(SendThroughClient("vexawallet://still-here"));
  EXPECT_EQ(received, std::vector<std::string>{"vexawallet://still-here"});
}

TEST_F(DeepLinkTest, StaleSocketOfADeadGameIsReplaced) {
  LeaveStaleSocket();
  ASSERT_TRUE(Listen()) << server.Error();
  EXPECT_TRUE(SendThroughClient("vexawallet://after-a-crash"));
  EXPECT_EQ(received, std::vector<std::string>{"vexawallet://after-a-crash"});
}

TEST_F(DeepLinkTest, SocketGoesWithTheServerAndTheFolderIsFreeAgain) {
  {
    Engine::Os::CreatePrivateFolders(dataDir);
    DataFolderLock held(dataDir);
    // Declared after the lock and so destroyed before it: the socket is removed while the folder
    // is still locked.
    DeepLinkServer first;
    ASSERT_TRUE(first.Listen(held));
  }
  EXPECT_FALSE(fs::exists(SocketFile()));
  EXPECT_TRUE(Listen()) << server.Error();
}

TEST_F(DeepLinkTest, FolderOpenToOthersIsRefused) {
  fs::create_directory(dataDir);
  // Mode 0755 lets other users enter the folder. Listen() does not tighten a folder that already
  // exists but refuses it.
  chmod(dataDir.c_str(), 0755);
  EXPECT_FALSE(Listen());
  EXPECT_NE(server.Error().find("open to other users"), std::string::npos) << server.Error();
  EXPECT_FALSE(fs::exists(SocketFile()));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Deep links:"));
}

struct LineCase {
  const char* name;
  std::string bytes;
  bool delivered;
};

// Adds the parameter to the fixture through WithParamInterface, because DeepLinkTest already
// derives from ::testing::Test.
class DeepLinkLineTest : public DeepLinkTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DeepLinkLineTest, OnlyBoundedUrlLinesAreTaken) {
  ASSERT_TRUE(Listen());
  UniqueFd client = ConnectRaw();
  Write(client, GetParam().bytes);
  server.ProcessInput();
  std::string reply = Reply(client);
  if (GetParam().delivered) {
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(reply, "OK\n");
  } else {
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(reply, "") << "a refused line is closed without an answer";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Deep links: refused"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DeepLinkLineTest,
    ::testing::Values(LineCase{"LongestAllowed", "x://" + std::string(8188, 'a') + "\n", true},
                      LineCase{"WithCarriageReturn", "x://a\r\n", true},
                      LineCase{"OneByteTooLong", "x://" + std::string(8189, 'a') + "\n", false},
                      LineCase{"OverLongWithoutEnd", std::string(9000, 'a'), false},
                      LineCase{"ControlCharacter", std::string("x://a\x1b[2Jb\n"), false},
                      LineCase{"Empty", "\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeepLinkTest, ClientRefusesWhatNoServerWouldTake) {
  ASSERT_TRUE(Listen());
  EXPECT_FALSE(DeepLinkClient::Send(dataDir, "x://" + std::string(8189, 'a')));
  // A newline inside the link would reach the server as two lines, so the client refuses it.
  EXPECT_FALSE(DeepLinkClient::Send(dataDir, "x://a\nx://b"));
  // Polls once to show that no part of the two refused links was sent.
  server.ProcessInput();
  EXPECT_TRUE(received.empty());
}

TEST_F(DeepLinkTest, PostedUrlIsRaisedInTheNextPoll) {
  // Works without Listen(), so a link known at start-up takes the same way to the handler as one
  // from the socket.
  server.Post("vexawallet://oauth-callback?code=start");
  EXPECT_TRUE(received.empty());
  server.ProcessInput();
  EXPECT_EQ(received, std::vector<std::string>{"vexawallet://oauth-callback?code=start"});
  // A second poll must not raise the link again.
  server.ProcessInput();
  EXPECT_EQ(received.size(), 1u);
}

}  // namespace
