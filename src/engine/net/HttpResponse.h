#pragma once
// What came of a request: filled in by Http when the transfer ends.
#include <cstdint>
#include <string>

namespace Engine {

struct HttpResponse {
  static constexpr const char* TimedOut = "timed out";
  static constexpr const char* Aborted = "aborted";

  // Ended one way or another: answered, failed, timed out or aborted.
  bool done = false;
  // The HTTP status, or 0 when no complete response came.
  int status = 0;
  // Empty when the server answered below 400. Otherwise: curl's description of the failure,
  // TimedOut, Aborted, or, for a status of 400 and above, the status line
  // ("HTTP/1.1 500 Internal Server Error").
  std::string error;
  std::string body;

  // Answered with a status below 400.
  bool Succeeded() const { return done && status > 0 && status < 400; }
};

// Names one request sent through Http; reads as stale once the request is released.
struct HttpHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: never sent
  bool operator==(const HttpHandle&) const = default;
};

}  // namespace Engine
