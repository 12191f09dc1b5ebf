#pragma once
// Plays the system browser in a login: plain GETs with a cookie jar, following every redirect
// (relative or absolute Location) until one leaves http(s). That URL is the deep link the
// operating system would hand back to the game. With Consent::Abort the agent declines at the
// provider's interaction (/interaction/UID/abort) instead of going through it.
#include <string>
#include <string_view>
#include <vector>

namespace Test {

struct BrowserOutcome {
  // The first Location whose scheme is not http or https; empty when none came.
  std::string deepLink;
  // Why no deep link came (a failed request, a page instead of a redirect, too many hops).
  std::string error;
  // Every http(s) URL requested, in order.
  std::vector<std::string> visited;

  bool ReachedDeepLink() const { return error.empty(); }
};

class BrowserAgent {
 public:
  enum class Consent { Grant, Abort };
  static constexpr int MaxRequests = 20;
  static constexpr int TimeoutSeconds = 10;

  explicit BrowserAgent(Consent consent = Consent::Grant) : consent(consent) {}

  // Opens url and follows its redirects to the deep link. Cookies stay for the next Open.
  BrowserOutcome Open(const std::string& url);

 private:
  struct Cookie {
    std::string origin;  // scheme://host:port; cookies are host-only here
    std::string path;
    std::string name;
    std::string value;
  };
  struct Answer {
    int status = 0;
    std::string location;
    std::string body;
    std::string failure;  // set when no answer came
  };

  // One GET of url (absolute http or https), sending and keeping cookies.
  Answer Fetch(const std::string& url);
  std::string CookieHeader(std::string_view origin, std::string_view path) const;
  void StoreCookie(std::string_view origin, std::string_view requestPath, std::string_view setCookie);
  // Where the agent goes for a redirect to url: there, or to the abort of an interaction.
  std::string Follow(const std::string& url) const;

  Consent consent;
  std::vector<Cookie> cookies;
};

// Opens url in a fresh agent and gives the deep link it ended on; reaching none fails the test.
std::string DeepLinkAfterLogin(const std::string& url, BrowserAgent::Consent consent = BrowserAgent::Consent::Grant);

// The percent-decoded value of a query parameter of url ('+' read as a space, as the provider
// encodes them); empty when it is absent.
std::string QueryParameter(std::string_view url, std::string_view name);

}  // namespace Test
