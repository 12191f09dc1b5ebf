#pragma once
// HTTP on libcurl's multi interface, driven by the frame: requests run inside curl while the
// game goes on, and once per frame (ProcessInput, before the fixed steps) the finished ones
// complete on the main thread: their response is filled in and their callback runs.
//
// A request lives in a slot named by its handle. With a callback, the slot is released as soon
// as the callback returns; without one, the response stays readable through Find until Release.
// A released or reused slot makes old handles read as stale (Find gives null).
//
// TLS peer and host verification are always on; SetCaFile adds trust anchors for tests and
// private deployments. Redirects are not followed, so headers with credentials never reach
// another host. Nothing about a request's headers or body is ever logged: a failure logs its
// method, host and status only.
//
// Every transfer is bounded in time: by its request's time-out, or by DefaultTimeoutSeconds
// when the request sets none, so no request can hang the game or its exit.
//
// libcurl is opened by the first request (CurlLibrary); when it cannot be, each request ends
// at once with the error that names it. Idle frames (nothing in flight) call no curl function
// and allocate nothing. Destroying the
// Http drops the requests still in flight without their callbacks.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace Engine {

class Http final : public FrameSystem {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  static constexpr float DefaultFinishLimitSeconds = 60;
  static constexpr float DefaultTimeoutSeconds = 20;
  static constexpr float ConnectTimeoutSeconds = 10;
  static constexpr size_t MaxBodyBytes = 16u << 20;

  Http();
  ~Http() override;
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // The current Runtime's Http; null when there is none.
  static Http* Current();

  // Certificates in this PEM file are trusted beside the system's; empty: the system's only.
  void SetCaFile(std::string path) { caFile = std::move(path); }

  // Starts the request; onDone runs once, on the main thread, when it ends.
  HttpHandle Send(const HttpRequest& request, Callback onDone = {});
  // Ends a request in flight at once: status 0, error "aborted", and its callback runs now.
  // Does nothing to a finished or stale handle.
  void Abort(HttpHandle handle);
  // The response of a live handle (done is false while in flight); null when stale.
  const HttpResponse* Find(HttpHandle handle) const;
  // Frees the slot; a request still in flight is dropped without its callback.
  void Release(HttpHandle handle);

  int InFlight() const { return inFlight; }

  void ProcessInput() override { Poll(); }
  // Advances the transfers and completes the finished ones.
  void Poll();
  // Drops the requests marked DropAtExit (without their callbacks), then blocks until every
  // other request in flight has ended (bounded by their own time-outs); whatever still runs
  // after limitSeconds is aborted. The program calls it before exiting.
  void FinishInFlight(float limitSeconds = DefaultFinishLimitSeconds);

 private:
  struct Transfer;
  struct Finished {
    Transfer* transfer;
    uint32_t generation;
    int code;  // CURLcode
  };

  // Opens curl and the multi handle on first use; false, with the reason in the transfer's
  // error text, when libcurl cannot be opened.
  bool OpenCurl(Transfer& transfer);
  void Advance();
  Transfer* Live(HttpHandle handle) const;
  Transfer& FreeSlot();
  bool Configure(Transfer& transfer, const HttpRequest& request);
  void CompleteFinished();
  void Complete(Transfer& transfer, int code);
  void End(Transfer& transfer, int status, std::string_view error);
  void Detach(Transfer& transfer);
  void Free(Transfer& transfer);

  void* multi = nullptr;  // CURLM
  std::string caFile;
  std::vector<std::unique_ptr<Transfer>> slots;  // stable addresses: curl keeps pointers into them
  std::vector<Finished> finished;
  int inFlight = 0;
};

}  // namespace Engine
