/*
 * Runs a cpp-httplib server on a background thread, for plain HTTP or TLS, and provides a gate
 * that handlers can wait at. Start binds first and then launches the thread, so Port and Url give
 * real values once it has returned.
 */
#include "support/LoopbackHttpServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace Test {

LoopbackHttpServer::LoopbackHttpServer() : server(std::make_unique<httplib::Server>()), scheme("http") {}

LoopbackHttpServer::LoopbackHttpServer(const std::string& certificateFile, const std::string& keyFile)
    : server(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str())), scheme("https") {
  if (!server->is_valid()) throw std::runtime_error("the TLS server could not load " + certificateFile);
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // No thread exists when Start was not called or could not bind, so there is nothing to stop.
  if (!thread.joinable()) return;
  server->stop();
  thread.join();
}

void LoopbackHttpServer::Start() {
  port = server->bind_to_any_port("127.0.0.1");
  if (port <= 0) throw std::runtime_error("the loopback server could not bind");
  thread = std::thread([this] { server->listen_after_bind(); });
  // stop() is ignored until the accept loop runs, so wait for it before anyone may stop.
  while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return scheme + "://127.0.0.1:" + std::to_string(port) + std::string(path);
}

int LoopbackHttpServer::ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address asks for port 0, which lets the kernel choose a free one; getsockname then
  // reads the choice back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("no free loopback port");
  close(fd);
  return ntohs(address.sin_port);
}

void Gate::Open() {
  std::lock_guard lock(mutex);
  open = true;
  opened.notify_all();
}

void Gate::Wait() {
  std::unique_lock lock(mutex);
  // The predicate covers spurious wake-ups and a gate opened before the wait began. After ten
  // seconds the handler goes on anyway.
  opened.wait_for(lock, std::chrono::seconds(10), [this] { return open; });
}

}  // namespace Test
