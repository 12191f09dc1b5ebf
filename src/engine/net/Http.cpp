/*
 * Runs HTTP requests side by side on one curl multi handle, opened by the first Send. Send fills a
 * slot and adds its easy handle to the multi handle; Poll drives the transfers, queues the
 * finished ones and then completes them, which fills the response and runs the callback. A handle
 * names a slot and its generation, and freeing the slot raises the generation, so older handles
 * and queue entries stop matching. Progress is made only inside Poll, which FinishInFlight repeats
 * until nothing runs or its time is up.
 */
#include "engine/net/Http.h"

#include <fmt/format.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/UrlOrigin.h"

namespace Engine {

// One slot, going from Free to Running to Done and back. curl holds pointers into it during a
// transfer, so it must not move; slots therefore owns each one through a unique_ptr.
struct Http::Transfer {
  enum class State { Free, Running, Done };

  uint32_t index = 0;
  // Never 0, as Free skips that value when the counter wraps.
  uint32_t generation = 1;
  State state = State::Free;
  // Stays false for a request that failed before reaching the multi handle, so Detach does not try
  // to remove it.
  bool inMulti = false;
  // Kept when the slot is freed and reused by the next request; only the destructor cleans it up.
  CURL* easy = nullptr;
  // curl reads this list without copying it, so it lives until Detach.
  curl_slist* headers = nullptr;
  HttpMethod method = HttpMethod::Get;
  bool finishAtExit = true;
  std::string url;
  std::string body;  // curl reads the POST body from here while the transfer runs
  std::string statusLine;
  char errorText[CURL_ERROR_SIZE] = {};
  Callback onDone;
  HttpResponse response;

  HttpHandle Handle() const { return {index, generation}; }
};

namespace {

const char* MethodName(HttpMethod method) { return method == HttpMethod::Get ? "GET" : "POST"; }

// Only the host goes into the log: paths and queries may carry codes and tokens.
std::string HostOf(const std::string& url) {
  // Complete also comes here for requests that failed because libcurl would not open, so the
  // exception must not escape and stop their completion.
  try {
    std::optional<UrlOrigin> origin = ReadUrlOrigin(url);
    return origin ? origin->host : "(bad URL)";
  } catch (const std::runtime_error&) {
    return "(no libcurl to read the URL)";
  }
}

// Whole milliseconds for curl; no bound of its own (or a bad one) gets the default, a huge one
// is held at an hour so the conversion cannot overflow.
long TimeoutMilliseconds(float seconds) {
  constexpr float LongestSeconds = 3600;
  // Written as a negation so that NaN takes the default along with zero and negative values.
  if (!(seconds > 0)) seconds = Http::DefaultTimeoutSeconds;
  // 2.5 seconds become 2500, and 7200 are held at 3600000.
  return static_cast<long>(std::min(seconds, LongestSeconds) * 1000);
}

// The explicit length 3 keeps the zero byte in the set. Header lines reach curl as C strings,
// which such a byte would cut short.
bool HasLineBreak(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  std::string& body = *static_cast<std::string*>(user);
  size_t length = size * count;
  // Checked before appending, so the body never exceeds the limit; one of exactly MaxBodyBytes
  // still passes.
  if (body.size() + length > Http::MaxBodyBytes) return 0;  // curl ends the transfer with a write error
  body.append(data, length);
  return length;
}

// Keeps the latest status line without its line end. An interim answer such as 100 Continue brings
// a status line of its own, which the final one replaces.
size_t ReadHeaderLine(char* data, size_t size, size_t count, void* user) {
  size_t length = size * count;
  std::string_view line(data, length);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    static_cast<std::string*>(user)->assign(line);
  }
  return length;
}

curl_slist* Append(curl_slist* list, const std::string& line) {
  const CurlLibrary& curl = Curl();
  curl_slist* grown = curl.slist_append(list, line.c_str());
  if (!grown) {
    curl.slist_free_all(list);
    throw std::bad_alloc();
  }
  return grown;
}

}  // namespace

Http::Http() { finished.reserve(16); }

Http::~Http() {
  if (!multi) return;  // curl was never opened, so no transfer holds anything of it
  const CurlLibrary& curl = Curl();
  // libcurl wants each easy handle removed from the multi handle before either is cleaned up.
  // Callbacks of unfinished requests do not run.
  for (std::unique_ptr<Transfer>& transfer : slots) {
    Detach(*transfer);
    if (transfer->easy) curl.easy_cleanup(transfer->easy);
  }
  curl.multi_cleanup(multi);
}

// On failure multi stays null, so the next Send tries again, and the reason waits in errorText for
// Complete to report. One byte of the buffer is held back for the terminator.
bool Http::OpenCurl(Transfer& transfer) {
  if (multi) return true;
  try {
    multi = Curl().multi_init();
  } catch (const std::runtime_error& e) {
    *fmt::format_to_n(transfer.errorText, CURL_ERROR_SIZE - 1, "{}", e.what()).out = '\0';
    return false;
  }
  if (!multi) throw std::bad_alloc();
  return true;
}

Http* Http::Current() { return Runtime::Exists() ? Runtime::Current().FindSystem<Http>() : nullptr; }

HttpHandle Http::Send(const HttpRequest& request, Callback onDone) {
  Transfer& transfer = FreeSlot();
  transfer.state = Transfer::State::Running;
  transfer.method = request.method;
  transfer.finishAtExit = request.finishAtExit;
  transfer.url = request.url;
  // curl does not copy the POST body, and the caller's request may be gone before the transfer
  // ends.
  transfer.body = request.body;
  transfer.onDone = std::move(onDone);
  // Counts the Running slots, including requests that fail below, since Poll does nothing at zero.
  // End and Release take it down again.
  ++inFlight;
  transfer.errorText[0] = '\0';
  if (!OpenCurl(transfer)) {
    // A failure is queued instead of completed here, so the callback runs from a later Poll, after
    // the caller has its handle.
    finished.push_back({&transfer, transfer.generation, CURLE_FAILED_INIT});
  } else if (!Configure(transfer, request)) {
    finished.push_back({&transfer, transfer.generation, CURLE_BAD_FUNCTION_ARGUMENT});
  } else if (CURLMcode added = Curl().multi_add_handle(multi, transfer.easy); added != CURLM_OK) {
    fmt::format_to_n(transfer.errorText, CURL_ERROR_SIZE - 1, "{}", Curl().multi_strerror(added));
    finished.push_back({&transfer, transfer.generation, CURLE_FAILED_INIT});
  } else {
    transfer.inMulti = true;
  }
  return transfer.Handle();
}

// Slots are never removed, so an index keeps meaning the same Transfer, and references to it
// survive growth of the vector.
Http::Transfer& Http::FreeSlot() {
  auto free = std::find_if(slots.begin(), slots.end(), [](const auto& t) { return t->state == Transfer::State::Free; });
  if (free != slots.end()) return **free;
  slots.push_back(std::make_unique<Transfer>());
  slots.back()->index = static_cast<uint32_t>(slots.size() - 1);
  return *slots.back();
}

bool Http::Configure(Transfer& transfer, const HttpRequest& request) {
  const CurlLibrary& curl = Curl();
  if (transfer.easy) {
    // A reset clears the options but keeps open connections for reuse, so everything below is set
    // anew for each request.
    curl.easy_reset(transfer.easy);
  } else if (!(transfer.easy = curl.easy_init())) {
    throw std::bad_alloc();
  }
  CURL* easy = transfer.easy;
  curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  // Lets Advance get from a finished easy handle back to its Transfer.
  curl.easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl.easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A redirect is handed to the caller as it came, with its 3xx status and no error.
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // CAINFO replaces only the bundle file; the system's certificate folder (CAPATH) still counts.
  if (!caFile.empty()) curl.easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
  const long timeout = TimeoutMilliseconds(request.timeoutSeconds);
  curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
  // Connecting gets no more than the whole request: with a total of 2 seconds it has at most those
  // 2.
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeout, TimeoutMilliseconds(ConnectTimeoutSeconds)));
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.response.body);
  curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeaderLine);
  curl.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer.statusLine);
  if (request.method == HttpMethod::Post) {
    curl.easy_setopt(easy, CURLOPT_POST, 1L);
    // With the size given, curl does not look for a terminator, so the body may contain zero
    // bytes.
    curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
    curl.easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.c_str());
  }

  // A line break in a header would let its text start a header (or a request) of its own.
  bool injects = HasLineBreak(request.contentType) || std::any_of(request.headers.begin(), request.headers.end(),
      [](const HttpField& header) { return HasLineBreak(header.name) || HasLineBreak(header.value); });
  // Refused before the header list is built; Send then queues the failure with this text.
  if (injects) {
    fmt::format_to_n(transfer.errorText, CURL_ERROR_SIZE - 1, "request header with a line break");
    return false;
  }
  // No "Expect: 100-continue" round trip before larger bodies.
  transfer.headers = Append(nullptr, "Expect:");
  if (!request.contentType.empty()) transfer.headers = Append(transfer.headers, "Content-Type: " + request.contentType);
  for (const HttpField& header : request.headers) {
    // "Name;" is curl's way of sending a header with an empty value.
    transfer.headers = Append(transfer.headers, header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
  }
  curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
  return true;
}

void Http::Poll() {
  if (inFlight == 0) return;
  // Without a multi handle there can still be queued failures to complete.
  if (multi) Advance();
  CompleteFinished();
}

void Http::Advance() {
  const CurlLibrary& curl = Curl();
  int running = 0;
  curl.multi_perform(multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl.multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // Only recorded here: a message does not survive the removal of its easy handle, which
    // completing the transfer brings about.
    finished.push_back({transfer, transfer->generation, message->data.result});
  }
}

void Http::CompleteFinished() {
  // Callbacks may send, abort or release; entries they make stale are skipped.
  for (size_t i = 0; i < finished.size(); ++i) {
    // Copied, and the loop runs by index, because a callback that sends may add an entry and move
    // the vector's storage. Such an entry is completed in this same loop.
    Finished entry = finished[i];
    if (entry.transfer->generation == entry.generation && entry.transfer->state == Transfer::State::Running)
      Complete(*entry.transfer, entry.code);
  }
  finished.clear();
}

void Http::Complete(Transfer& transfer, int code) {
  long status = 0;
  // Read only on success; after a failed OpenCurl the slot may have no easy handle.
  if (code == CURLE_OK) Curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  Detach(transfer);
  // A partial body is dropped, but an HTTP error keeps its own: a 404 leaves its status, its
  // status line as the error and the server's body.
  if (code != CURLE_OK) transfer.response.body.clear();

  std::string_view error;
  // If libcurl could not be opened, errorText already holds the reason, so easy_strerror, which
  // needs the library, is not reached.
  if (code == CURLE_OPERATION_TIMEDOUT) error = HttpResponse::TimedOut;
  else if (code != CURLE_OK) error = transfer.errorText[0] ? transfer.errorText : Curl().easy_strerror(static_cast<CURLcode>(code));
  else if (status >= 400) error = transfer.statusLine.empty() ? std::string_view("HTTP error") : transfer.statusLine;

  if (!error.empty())
    Log::Warning(fmt::format("HTTP {} {} failed with status {}", MethodName(transfer.method), HostOf(transfer.url), status));
  End(transfer, static_cast<int>(status), error);
}

// Runs the callback before returning, with the Aborted error, whereas Release drops a request
// silently. A queue entry for it is skipped later because the slot is no longer Running.
void Http::Abort(HttpHandle handle) {
  Transfer* transfer = Live(handle);
  if (!transfer || transfer->state != Transfer::State::Running) return;
  Detach(*transfer);
  transfer->response.body.clear();
  End(*transfer, 0, HttpResponse::Aborted);
}

void Http::End(Transfer& transfer, int status, std::string_view error) {
  transfer.response.done = true;
  transfer.response.status = status;
  transfer.response.error = error;
  // State and count are settled before the callback, so it sees this request as over. Without a
  // callback the slot stays Done, readable through Find, until Release.
  transfer.state = Transfer::State::Done;
  --inFlight;
  if (!transfer.onDone) return;
  // The callback may release this slot itself, or send a request that reuses it.
  Callback onDone = std::move(transfer.onDone);
  // Taken before the call: if the callback releases the slot, this handle goes stale, and a new
  // request in the same slot is not freed below.
  HttpHandle handle = transfer.Handle();
  onDone(transfer.response);
  if (Live(handle)) Free(transfer);
}

// Answers for a running request too, whose body may be only partly there.
const HttpResponse* Http::Find(HttpHandle handle) const {
  const Transfer* transfer = Live(handle);
  return transfer ? &transfer->response : nullptr;
}

void Http::Release(HttpHandle handle) {
  Transfer* transfer = Live(handle);
  if (!transfer) return;
  // A Done request was already counted out by End, so only a Running one lowers inFlight here.
  if (transfer->state == Transfer::State::Running) {
    Detach(*transfer);
    --inFlight;
  }
  Free(*transfer);
}

void Http::FinishInFlight(float limitSeconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(limitSeconds));
  // No frame runs during the wait, so nothing would read these answers.
  for (const std::unique_ptr<Transfer>& transfer : slots)
    if (transfer->state == Transfer::State::Running && !transfer->finishAtExit) Release(transfer->Handle());
  Poll();
  while (inFlight > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      // Abort ignores slots that are not running. Its callbacks may send and so add slots, hence
      // the index and the size read on every turn.
      for (size_t i = 0; i < slots.size(); ++i) Abort(slots[i]->Handle());
      return;
    }
    // Waits for network activity, at most 100 ms at a time and never past the deadline: with 30 ms
    // left it waits 30.
    if (multi) Curl().multi_poll(multi, nullptr, 0, static_cast<int>(std::min<long long>(left, 100)), nullptr);
    Poll();
  }
}

// Gives null for an index out of range, an older generation or a Free slot; a Done request still
// counts as live.
Http::Transfer* Http::Live(HttpHandle handle) const {
  if (handle.index >= slots.size()) return nullptr;
  Transfer* transfer = slots[handle.index].get();
  return transfer->generation == handle.generation && transfer->state != Transfer::State::Free ? transfer : nullptr;
}

void Http::Detach(Transfer& transfer) {
  // The easy handle leaves the multi handle first, as curl may use the header list until then.
  // Both fields are reset, so a second call does nothing.
  if (transfer.inMulti) Curl().multi_remove_handle(multi, transfer.easy);
  transfer.inMulti = false;
  if (transfer.headers) Curl().slist_free_all(transfer.headers);
  transfer.headers = nullptr;
}

void Http::Free(Transfer& transfer) {
  transfer.state = Transfer::State::Free;
  // Raising the generation is what makes every handle to this use of the slot stale; after
  // 4294967295 it goes on at 1.
  if (++transfer.generation == 0) transfer.generation = 1;
  transfer.onDone = nullptr;
  transfer.response = HttpResponse();
  transfer.url.clear();
  transfer.body.clear();
  transfer.statusLine.clear();
}

}  // namespace Engine
