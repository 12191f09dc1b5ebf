#pragma once
// A real HTTP (or HTTPS) server on 127.0.0.1 and a free port, run by cpp-httplib on its own
// threads. Add routes through Routes(), then Start(); the destructor stops and joins it.
#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace Test {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  // HTTPS with the given PEM certificate and key.
  LoopbackHttpServer(const std::string& certificateFile, const std::string& keyFile);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  httplib::Server& Routes() { return *server; }
  void Start();
  int Port() const { return port; }
  // "http://127.0.0.1:PORT" + path (https for the TLS server).
  std::string Url(std::string_view path) const;

  // A loopback port that nothing listens on (bound once, then closed).
  static int ClosedPort();

 private:
  std::unique_ptr<httplib::Server> server;
  std::string scheme;
  int port = 0;
  std::thread thread;
};

// Holds server handlers back until the test opens it (or a safety bound passes), so a test
// can keep a request in flight without sleeping.
class Gate {
 public:
  void Open();
  void Wait();

 private:
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
};

}  // namespace Test
