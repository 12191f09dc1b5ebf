#pragma once
// A one-shot loopback server that keeps the head of the first request exactly as it came
// on the wire (cpp-httplib sorts headers by name, so it cannot show their order), and
// answers 200 "ok".
#include <string>
#include <thread>

namespace Test {

class RawHttpCapture {
 public:
  RawHttpCapture();
  ~RawHttpCapture();
  RawHttpCapture(const RawHttpCapture&) = delete;
  RawHttpCapture& operator=(const RawHttpCapture&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
  // The request line and headers, up to the blank line; waits for the request to come.
  const std::string& Head();

 private:
  void Serve();

  int listener = -1;
  int port = 0;
  std::string head;
  std::thread thread;
};

}  // namespace Test
