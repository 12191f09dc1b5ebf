/*
 * Accepts a single loopback connection on a background thread, keeps the text before the first
 * blank line and sends a fixed reply. The constructor listens before it starts the thread, so a
 * client can connect as soon as the object exists. Head and the destructor both join the thread,
 * and that join is what lets head be read without a lock.
 */
#include "support/RawHttpCapture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

namespace Test {

RawHttpCapture::RawHttpCapture() {
  listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in address is still 0, so the system picks a free one, and getsockname writes it back
  // for Url.
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("the capture server could not listen");
  port = ntohs(address.sin_port);
  thread = std::thread([this] { Serve(); });
}

RawHttpCapture::~RawHttpCapture() {
  shutdown(listener, SHUT_RDWR);  // wakes accept when no request came
  if (thread.joinable()) thread.join();
  close(listener);
}

const std::string& RawHttpCapture::Head() {
  if (thread.joinable()) thread.join();
  return head;
}

void RawHttpCapture::Serve() {
  int connection = accept(listener, nullptr, nullptr);
  if (connection < 0) return;
  char buffer[4096];
  std::string received;
  // The blank line may be split between two reads, so the whole text is searched each time. If the
  // peer stops early, find gives npos and substr keeps all that came.
  while (received.find("\r\n\r\n") == std::string::npos) {
    ssize_t count = read(connection, buffer, sizeof buffer);
    if (count <= 0) break;
    received.append(buffer, static_cast<size_t>(count));
  }
  head = received.substr(0, received.find("\r\n\r\n"));
  constexpr std::string_view answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
  ssize_t written = write(connection, answer.data(), answer.size());
  (void)written;
  close(connection);
}

}  // namespace Test
