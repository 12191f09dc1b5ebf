/*
 * Drives BrowserAgent against a loopback server and checks the deep link, the visited URLs and the
 * cookies sent on each hop. The fixture registers the routes and starts the server in its
 * constructor, so a test needs one Open call. Handlers note the Cookie header in cookiesSeen on
 * the server's threads, and a test reads that list after Open has returned. Two more routes end
 * without a deep link: a plain page and a redirect to itself.
 */
#include "support/BrowserAgent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/LoopbackHttpServer.h"

namespace {

using Test::BrowserAgent;
using Test::BrowserOutcome;
using Test::QueryParameter;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

void Redirect(httplib::Response& response, const std::string& location) {
  response.status = 303;
  response.set_header("Location", location);
}

// Each hop answers with the Location form a provider might use and records the cookies it got.
class BrowserAgentTest : public ::testing::Test {
 protected:
  BrowserAgentTest() {
    server.Routes().Get("/start", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      response.set_header("Set-Cookie", "session=s1; Path=/; HttpOnly");
      Redirect(response, "/flow/one");
    });
    server.Routes().Get("/flow/one", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      // The path limits this cookie to /flow/two, so the next hop must send it beside session.
      response.set_header("Set-Cookie", "step=1; path=/flow/two; SameSite=Lax");
      // A relative form: it replaces the last segment of /flow/one and gives /flow/two?x=1.
      Redirect(response, "two?x=1");
    });
    server.Routes().Get("/flow/two", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      // An expiry in the past deletes the cookie set by /start; name and path must both match it.
      response.set_header("Set-Cookie", "session=; path=/; expires=Thu, 01 Jan 1970 00:00:00 GMT");
      // Without a scheme, the URL takes the one of the current request. The port is read inside
      // the handler, because it is not yet known while the routes are registered.
      Redirect(response, "//127.0.0.1:" + std::to_string(server.Port()) + "/end");
    });
    server.Routes().Get("/end", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      Redirect(response, "game://done?result=a%20b+c");
    });
    server.Routes().Get("/page", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<html>Sign in</html>", "text/html");
    });
    server.Routes().Get("/loop", [](const httplib::Request&, httplib::Response& response) { Redirect(response, "/loop"); });
    server.Start();
  }

  void Record(const httplib::Request& request) { cookiesSeen.push_back(request.path + ": " + request.get_header_value("Cookie")); }

  ::Test::LoopbackHttpServer server;
  std::vector<std::string> cookiesSeen;
};

TEST_F(BrowserAgentTest, FollowsEveryLocationFormToTheDeepLinkKeepingCookiesByPath) {
  BrowserOutcome outcome = BrowserAgent().Open(server.Url("/start"));

  ASSERT_TRUE(outcome.ReachedDeepLink()) << outcome.error;
  EXPECT_EQ(outcome.deepLink, "game://done?result=a%20b+c");
  EXPECT_EQ(QueryParameter(outcome.deepLink, "result"), "a b c");
  EXPECT_THAT(outcome.visited, ElementsAre(server.Url("/start"), server.Url("/flow/one"), server.Url("/flow/two?x=1"),
                                           server.Url("/end")));
  // /end sees no cookie: session was deleted one hop earlier, and step belongs to another path.
  EXPECT_THAT(cookiesSeen, ElementsAre("/start: ", "/flow/one: session=s1", "/flow/two: session=s1; step=1", "/end: "));
}

TEST_F(BrowserAgentTest, APageInsteadOfARedirectIsAnErrorShowingIt) {
  BrowserOutcome outcome = BrowserAgent().Open(server.Url("/page"));

  EXPECT_FALSE(outcome.ReachedDeepLink());
  EXPECT_EQ(outcome.deepLink, "");
  EXPECT_THAT(outcome.error, HasSubstr("200"));
  EXPECT_THAT(outcome.error, HasSubstr("Sign in"));
}

TEST_F(BrowserAgentTest, ARedirectLoopEndsAfterTheRequestBound) {
  BrowserOutcome outcome = BrowserAgent().Open(server.Url("/loop"));

  EXPECT_FALSE(outcome.ReachedDeepLink());
  // The first request counts towards the bound too, so 20 URLs are listed, not 21.
  EXPECT_EQ(outcome.visited.size(), static_cast<size_t>(BrowserAgent::MaxRequests));
}

}  // namespace
