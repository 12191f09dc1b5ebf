/*
 * Runs the HTTP client against servers on the loopback address and checks both what goes over the
 * wire and what comes back. Many tests use Exchange(), which sends a request, drives it to its end
 * with FinishInFlight() and returns the response its callback got. Tests about timing call Send(),
 * Poll() or Abort() themselves and use the /held route, whose handler waits on a shared gate until
 * a test or the fixture's destructor opens it. A request that gets no answer ends with status 0
 * and a text in error, while a server's error page is a completed response with its own status.
 */
#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/LoopbackHttpServer.h"
#include "support/RawHttpCapture.h"

namespace {

using Engine::Http;
using Engine::HttpRequest;
using Engine::HttpResponse;

// The server answers what it saw, so the checks run on the test's thread.
std::string Echo(const httplib::Request& request) {
  // Joins method, content type and body into one text, so a single comparison checks all three: a
  // JSON post of {} gives "POST application/json\n{}".
  return request.method + " " + request.get_header_value("Content-Type") + "\n" + request.body;
}

class HttpTest : public ::testing::Test {
 protected:
  HttpTest() {
    Engine::Log::SetConsole(false);
    server.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("hello from the server", "text/plain");
    });
    server.Routes().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(Echo(request), "text/plain");
    });
    server.Routes().Post("/broken", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("<html><body>It broke</body></html>", "text/html");
    });
    // The handler blocks a server thread for as long as the gate is shut, so a request to this
    // route can end only by a time-out, an abort or a drop until then.
    server.Routes().Get("/held", [this](const httplib::Request&, httplib::Response& response) {
      gate.Wait();
      response.set_content("late", "text/plain");
    });
    server.Start();
  }
  ~HttpTest() override {
    // Must come before the members are destroyed: a handler still blocked in gate.Wait() would
    // otherwise keep its server thread from ending.
    gate.Open();
    Engine::Log::SetConsole(true);
  }

  // Sends, waits until it ends, and checks the callback ran exactly once.
  HttpResponse Exchange(const HttpRequest& request) {
    HttpResponse result;
    int calls = 0;
    // The callback writes to locals of this method by reference, so the request has to be over
    // before the method returns. FinishInFlight() below sees to that.
    http.Send(request, [&](const HttpResponse& response) {
      result = response;
      ++calls;
    });
    http.FinishInFlight();
    EXPECT_EQ(calls, 1);
    return result;
  }

  ::Test::Gate gate;
  Engine::LogCapture log;
  ::Test::LoopbackHttpServer server;
  // Declared last and so destroyed first, while the server, the log capture and the gate still
  // exist.
  Http http;
};

TEST_F(HttpTest, GetCompletesInAFrameWithStatusAndBody) {
  Engine::Runtime runtime;
  // Here the runtime's frames drive the client instead of FinishInFlight(), which shows that a
  // registered client completes requests as part of a normal frame.
  runtime.AddSystem(&http);
  HttpResponse result;
  Engine::HttpHandle handle = http.Send(HttpRequest::Get(server.Url("/hello")), [&](const HttpResponse& response) { result = response; });
  // Gives up after 5000 frames of at least 1 ms each, so a lost response fails the checks below
  // after some five seconds instead of hanging.
  for (int frame = 0; frame < 5000 && !result.done; ++frame) {
    runtime.StepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The runtime is local to the test and the client belongs to the fixture, so the client is taken
  // out before the runtime goes.
  runtime.RemoveSystem(&http);

  EXPECT_TRUE(result.done);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, "hello from the server");
  EXPECT_EQ(result.error, "");
  EXPECT_TRUE(result.Succeeded());
  EXPECT_EQ(http.Find(handle), nullptr) << "a request with a callback is released once the callback returns";
}

TEST_F(HttpTest, WithoutCallbackTheResponseStaysUntilReleased) {
  Engine::HttpHandle handle = http.Send(HttpRequest::Get(server.Url("/hello")));
  ASSERT_NE(http.Find(handle), nullptr);
  // Nothing has polled the client since Send(), so the entry can be found but is not yet done.
  EXPECT_FALSE(http.Find(handle)->done);
  http.FinishInFlight();

  // Without a callback nothing releases the entry on completion. The caller reads it through the
  // handle and must call Release() itself.
  const HttpResponse* response = http.Find(handle);
  ASSERT_NE(response, nullptr);
  EXPECT_TRUE(response->done);
  EXPECT_EQ(response->body, "hello from the server");
  http.Release(handle);
  EXPECT_EQ(http.Find(handle), nullptr);

  Engine::HttpHandle next = http.Send(HttpRequest::Get(server.Url("/hello")));
  // Both handles have the same index, yet the old one finds nothing, so an index alone does not
  // identify a request.
  EXPECT_EQ(next.index, handle.index) << "the slot is reused";
  EXPECT_EQ(http.Find(handle), nullptr) << "the old handle stays stale";
  http.Release(next);
}

TEST_F(HttpTest, FormFieldsTravelInOrderPercentEncoded) {
  HttpResponse response = Exchange(HttpRequest::PostForm(server.Url("/echo"), {{"grant_type", "authorization_code"},
                                                                                {"redirect_uri", "vexawallet://oauth-callback"},
                                                                                {"scope", "openid profile"},
                                                                                {"note", "a+b=c&d~é"}}));
  // A space becomes %20 and not +, and a real + becomes %2B, so the two cannot be confused. The ~
  // stays as it is, and é is encoded byte by byte from its UTF-8 form as %C3%A9.
  EXPECT_EQ(response.body,
            "POST application/x-www-form-urlencoded\n"
            "grant_type=authorization_code&redirect_uri=vexawallet%3A%2F%2Foauth-callback&scope=openid%20profile"
            "&note=a%2Bb%3Dc%26d~%C3%A9");
}

TEST_F(HttpTest, RawPostCarriesItsBodyAndContentType) {
  HttpResponse response = Exchange(HttpRequest::PostRaw(server.Url("/echo"), R"({"xpEarned":120,"metadata":{}})", "application/json"));
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "POST application/json\n{\"xpEarned\":120,\"metadata\":{}}");
}

// Reads the raw head of the request, because httplib gives its handlers the headers as a map,
// which does not keep the order they arrived in.
TEST_F(HttpTest, HeadersArriveInTheOrderAdded) {
  ::Test::RawHttpCapture capture;
  HttpRequest request = HttpRequest::PostRaw(capture.Url(), "{}", "application/json");
  request.AddHeader("X-API-USERNAME", "zolta").AddHeader("X-API-KEY", "key").AddHeader("X-API-TOKEN", "token").AddHeader("X-Empty", "");
  EXPECT_EQ(Exchange(request).status, 200);

  const std::string& head = capture.Head();
  size_t type = head.find("\r\nContent-Type: application/json\r\n");
  size_t user = head.find("\r\nX-API-USERNAME: zolta\r\n");
  size_t key = head.find("\r\nX-API-KEY: key\r\n");
  size_t token = head.find("\r\nX-API-TOKEN: token\r\n");
  // Searches without the end of the line, so it does not matter whether a space follows the colon
  // of an empty header.
  size_t empty = head.find("\r\nX-Empty:");
  // Checking the last position is enough. npos is the largest size_t, so if an earlier header is
  // missing, its EXPECT_LT against the next one fails.
  ASSERT_NE(empty, std::string::npos) << head;
  EXPECT_LT(type, user) << head;
  EXPECT_LT(user, key) << head;
  EXPECT_LT(key, token) << head;
  EXPECT_LT(token, empty) << head;
  // With an Expect header a client may hold back its body until the server agrees to take it, so
  // none may be added to the request.
  EXPECT_EQ(head.find("Expect:"), std::string::npos) << head;
}

TEST_F(HttpTest, ServerErrorIsACompletedResponseAndLogsNoSecret) {
  HttpRequest request = HttpRequest::PostRaw(server.Url("/broken"), "secret-body", "application/json");
  request.AddHeader("X-API-KEY", "secret-key");
  HttpResponse response = Exchange(request);

  EXPECT_TRUE(response.done);
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.body, "<html><body>It broke</body></html>");
  // For an HTTP error the error text is the server's status line, and the body is still delivered
  // unchanged.
  EXPECT_EQ(response.error, "HTTP/1.1 500 Internal Server Error");
  EXPECT_FALSE(response.Succeeded());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "HTTP POST 127.0.0.1 failed with status 500"));
  // Both the body and the key contain the word "secret", so one search covers both. The path must
  // stay out of the log too, which leaves method, host and status.
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(line.find("/broken"), std::string::npos) << line;
  }
}

TEST_F(HttpTest, ServerTooSlowForTheTimeOutGivesTimedOut) {
  // The gate stays shut, so only the time-out of 0.2 can end this request.
  HttpResponse response = Exchange(HttpRequest::Get(server.Url("/held")).SetTimeout(0.2f));
  EXPECT_TRUE(response.done);
  EXPECT_EQ(response.status, 0);
  EXPECT_EQ(response.error, HttpResponse::TimedOut);
  EXPECT_EQ(response.body, "");
}

TEST_F(HttpTest, RefusedConnectionIsAnErrorWithStatusZero) {
  std::string url = "http://127.0.0.1:" + std::to_string(::Test::LoopbackHttpServer::ClosedPort()) + "/";
  HttpResponse response = Exchange(HttpRequest::Get(url));
  EXPECT_TRUE(response.done);
  EXPECT_EQ(response.status, 0);
  // Leaves out the first letter to match both "Connect" and "connect".
  EXPECT_NE(response.error.find("onnect"), std::string::npos) << response.error;
  EXPECT_FALSE(response.Succeeded());
}

TEST_F(HttpTest, AbortEndsTheRequestAtOnceAndRunsItsCallback) {
  std::vector<HttpResponse> results;
  Engine::HttpHandle handle = http.Send(HttpRequest::Get(server.Url("/held")), [&](const HttpResponse& r) { results.push_back(r); });
  for (int frame = 0; frame < 20; ++frame) http.Poll();  // the request reaches the server and waits there
  ASSERT_TRUE(results.empty());

  // The callback runs inside Abort(), so the result is there without another poll.
  http.Abort(handle);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].status, 0);
  EXPECT_EQ(results[0].error, HttpResponse::Aborted);
  EXPECT_EQ(http.InFlight(), 0);

  // The handle is stale by now, and aborting it again must do nothing. Opening the gate then lets
  // the server send its late answer, which must not reach the callback either.
  http.Abort(handle);
  gate.Open();
  http.FinishInFlight();
  EXPECT_EQ(results.size(), 1u) << "an aborted request never completes again";
}

TEST_F(HttpTest, FinishInFlightLetsEveryRequestEnd) {
  int completed = 0;
  // Adds 1 for a status of 200 and 0 for anything else, so the final 4 means that three GETs and
  // one POST all succeeded.
  for (int i = 0; i < 3; ++i) http.Send(HttpRequest::Get(server.Url("/hello")), [&](const HttpResponse& r) { completed += r.status == 200; });
  http.Send(HttpRequest::PostForm(server.Url("/echo"), {{"n", "1"}}), [&](const HttpResponse& r) { completed += r.status == 200; });
  EXPECT_EQ(http.InFlight(), 4);
  http.FinishInFlight();
  EXPECT_EQ(completed, 4);
  EXPECT_EQ(http.InFlight(), 0);
}

TEST_F(HttpTest, FinishInFlightAbortsWhatOutlivesItsLimit) {
  HttpResponse response;
  http.Send(HttpRequest::Get(server.Url("/held")), [&](const HttpResponse& r) { response = r; });
  http.FinishInFlight(0.2f);
  // Running out of the limit counts as an abort and not as a time-out, and the callback still runs
  // to report it.
  EXPECT_EQ(response.error, HttpResponse::Aborted);
  EXPECT_EQ(http.InFlight(), 0);
}

TEST_F(HttpTest, FinishInFlightDropsWhatIsMarkedDropAtExitAndWaitsForTheRest) {
  int dropped = 0;
  HttpResponse kept;
  // Unlike an aborted request, a dropped one ends silently. One is sent with a callback and one
  // without, to cover both ways of getting a response.
  http.Send(HttpRequest::Get(server.Url("/held")).DropAtExit(), [&](const HttpResponse&) { ++dropped; });
  Engine::HttpHandle polled = http.Send(HttpRequest::Get(server.Url("/held")).DropAtExit());
  http.Send(HttpRequest::Get(server.Url("/hello")), [&](const HttpResponse& r) { kept = r; });
  const auto start = std::chrono::steady_clock::now();
  http.FinishInFlight(5);
  // The held requests could use up the whole limit of 5, so ending in under two seconds shows that
  // they were not waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(kept.status, 200);
  EXPECT_EQ(dropped, 0) << "a dropped request's callback never runs";
  EXPECT_EQ(http.Find(polled), nullptr);
  EXPECT_EQ(http.InFlight(), 0);
}

TEST_F(HttpTest, HeaderWithALineBreakIsRefusedBeforeSending) {
  HttpRequest request = HttpRequest::Get(server.Url("/hello"));
  // Sent as it stands, this value would end its own header line and start a second header,
  // X-Injected.
  request.AddHeader("X-API-KEY", "key\r\nX-Injected: 1");
  HttpResponse response = Exchange(request);
  EXPECT_EQ(response.status, 0);
  EXPECT_EQ(response.error, "request header with a line break");
}

TEST_F(HttpTest, HttpsToAPlainHttpPortFailsTheHandshake) {
  std::string url = server.Url("/hello").replace(0, 4, "https");
  HttpResponse response = Exchange(HttpRequest::Get(url));
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
  EXPECT_FALSE(response.Succeeded());
}

}  // namespace
