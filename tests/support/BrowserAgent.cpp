/*
 * Plays the browser's part in a login: it requests a URL, follows redirects by hand and stops at
 * the first one that leaves http(s), the deep link. Open drives the loop; Fetch makes one request,
 * sending the stored cookies that match and storing those it gets; Follow turns consent pages into
 * refusals when consent isn't granted. The cookies live in the agent, so they carry over from one
 * request to the next. Failures come back as text in the outcome rather than as exceptions.
 */
#include "support/BrowserAgent.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

#include "engine/crypto/PercentEncoding.h"

namespace Test {
namespace {

constexpr std::string_view InteractionPrefix = "/interaction/";
constexpr std::string_view AbortSuffix = "/abort";
// Keeps a long error page from flooding the test's message.
constexpr size_t ShownBodyChars = 500;

struct UrlParts {
  std::string scheme;
  std::string origin;  // scheme://authority
  std::string path;
  std::string query;  // with its '?', or empty
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// Strips spaces and tabs only; a text of nothing else gives an empty view.
std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The scheme of an absolute URL ("vexawallet", "http"); nullopt for a relative reference.
std::optional<std::string> SchemeOf(std::string_view url) {
  size_t colon = url.find(':');
  // The order matters: an empty text has no colon, so url[0] is not read.
  if (colon == 0 || colon == std::string_view::npos || !std::isalpha(static_cast<unsigned char>(url[0])))
    return std::nullopt;
  // A slash before the colon rules a scheme out, so "a/b:c" counts as relative.
  for (char c : url.substr(0, colon))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
  return Lower(url.substr(0, colon));
}

// A relative reference gives nullopt, which equals neither name, so it isn't web.
bool IsWeb(std::string_view url) {
  std::optional<std::string> scheme = SchemeOf(url);
  return scheme == "http" || scheme == "https";
}

// Splits an absolute http(s) URL; the fragment is dropped, as a browser never sends it.
UrlParts Split(std::string_view url) {
  url = url.substr(0, url.find('#'));
  size_t authority = url.find("://") + 3;
  size_t authorityEnd = std::min(url.find_first_of("/?", authority), url.size());
  std::string_view target = url.substr(authorityEnd);
  size_t queryStart = std::min(target.find('?'), target.size());
  std::string path(target.substr(0, queryStart));
  return {*SchemeOf(url), std::string(url.substr(0, authorityEnd)), path.empty() ? "/" : path,
          std::string(target.substr(queryStart))};
}

// A Location resolved against the URL that sent it.
std::string Resolve(const UrlParts& base, const std::string& location) {
  if (SchemeOf(location)) return location;
  if (location.starts_with("//")) return base.scheme + ":" + location;
  if (location.starts_with('/')) return base.origin + location;
  return base.origin + base.path.substr(0, base.path.rfind('/') + 1) + location;
}

// The path a cookie gets when it names none: the request's directory, "/a" for "/a/b" and "/" for
// "/a".
std::string DefaultCookiePath(std::string_view requestPath) {
  size_t lastSlash = requestPath.rfind('/');
  if (lastSlash == 0 || lastSlash == std::string_view::npos) return "/";
  return std::string(requestPath.substr(0, lastSlash));
}

// A prefix counts only up to a path boundary: "/a" matches "/a" and "/a/b" but not "/ab". The last
// test is reached only when the request path is longer, so its index is in range.
bool PathMatches(std::string_view cookiePath, std::string_view requestPath) {
  if (!requestPath.starts_with(cookiePath)) return false;
  return requestPath.size() == cookiePath.size() || cookiePath.ends_with('/') || requestPath[cookiePath.size()] == '/';
}

// A date that can't be parsed counts as not past, which keeps the cookie. timegm reads the fields
// as UTC, the zone of HTTP dates, whatever the machine's own zone.
bool InThePast(const std::string& httpDate) {
  std::tm parts{};
  if (!strptime(httpDate.c_str(), "%a, %d %b %Y %H:%M:%S", &parts)) return false;
  return timegm(&parts) <= std::time(nullptr);
}

// libcurl calls this once per header line, with data that isn't null-terminated. Returning fewer
// bytes than were given would make it abort the transfer.
size_t CollectLine(char* data, size_t size, size_t count, void* lines) {
  std::string_view line(data, size * count);
  while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
  static_cast<std::vector<std::string>*>(lines)->emplace_back(line);
  return size * count;
}

// A body can arrive in several pieces, so each is appended.
size_t CollectBody(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

struct CookieAttributes {
  std::string path;  // empty: none given
  bool deletes = false;
};

// Max-Age wins over Expires, as in browsers; either one in the past deletes the cookie.
CookieAttributes ParseAttributes(std::string_view attributes) {
  CookieAttributes parsed;
  // Empty means no Max-Age was given, which differs from one that hasn't run out: "Max-Age=60"
  // with an Expires in the past stores false here, and value_or then keeps the cookie.
  std::optional<bool> expiredByMaxAge;
  bool expiredByDate = false;
  for (size_t start = 0; start < attributes.size();) {
    size_t end = std::min(attributes.find(';', start), attributes.size());
    std::string_view attribute = Trim(attributes.substr(start, end - start));
    // An attribute without '=', such as Secure, becomes a key with an empty value; the clamps keep
    // substr within range.
    size_t equals = std::min(attribute.find('='), attribute.size());
    std::string key = Lower(Trim(attribute.substr(0, equals)));
    std::string value(Trim(attribute.substr(std::min(equals + 1, attribute.size()))));
    if (key == "path" && value.starts_with('/')) parsed.path = value;
    if (key == "max-age") expiredByMaxAge = std::atol(value.c_str()) <= 0;
    if (key == "expires") expiredByDate = InThePast(value);
    start = end + 1;
  }
  parsed.deletes = expiredByMaxAge.value_or(expiredByDate);
  return parsed;
}

}  // namespace

// Sets either deepLink or error. The starting URL is fetched as given; only redirect targets go
// through Follow.
BrowserOutcome BrowserAgent::Open(const std::string& url) {
  BrowserOutcome outcome;
  if (!IsWeb(url)) {
    outcome.error = "not an http(s) URL: " + url;
    return outcome;
  }
  std::string current = url;
  while (outcome.visited.size() < MaxRequests) {
    // Recorded before the request, so a URL that fails is in the list too, and the list's size
    // doubles as the request count.
    outcome.visited.push_back(current);
    Answer answer = Fetch(current);
    if (!answer.failure.empty()) {
      outcome.error = "GET " + current + " failed: " + answer.failure;
      return outcome;
    }
    if (answer.status / 100 != 3 || answer.location.empty()) {
      outcome.error = "GET " + current + " answered " + std::to_string(answer.status) +
                      " without a redirect: " + answer.body.substr(0, ShownBodyChars);
      return outcome;
    }
    std::string next = Resolve(Split(current), answer.location);
    // A deep link is returned untouched and not requested, since only an app could open it.
    if (!IsWeb(next)) {
      outcome.deepLink = next;
      return outcome;
    }
    current = Follow(next);
  }
  outcome.error = "no deep link after " + std::to_string(MaxRequests) + " requests";
  return outcome;
}

// libcurl rather than cpp-httplib: httplib percent-decodes header values, which would change
// the deep link and the cookies the agent hands back.
BrowserAgent::Answer BrowserAgent::Fetch(const std::string& url) {
  UrlParts parts = Split(url);
  // The unique_ptr frees the handle on every return below.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return {0, "", "", "curl_easy_init failed"};
  std::string cookieHeader = CookieHeader(parts.origin, parts.path);
  std::vector<std::string> headerLines;
  std::string body;
  // libcurl doesn't follow redirects unless told to, and it isn't told here: each 3xx has to come
  // back to Open, which looks at the target first.
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, static_cast<long>(TimeoutSeconds));
  if (!cookieHeader.empty()) curl_easy_setopt(curl.get(), CURLOPT_COOKIE, cookieHeader.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, &CollectLine);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &headerLines);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &CollectBody);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
  CURLcode code = curl_easy_perform(curl.get());
  // A non-empty failure text is what tells Open that no answer came.
  if (code != CURLE_OK) return {0, "", "", curl_easy_strerror(code)};
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  Answer answer{static_cast<int>(status), "", std::move(body), ""};
  for (const std::string& line : headerLines) {
    // Splits at the first colon, so those inside a URL stay in the value. Status and blank lines
    // have none and are skipped.
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = Lower(Trim(std::string_view(line).substr(0, colon)));
    std::string_view value = Trim(std::string_view(line).substr(colon + 1));
    // Stored for redirects as well, before the next request goes out; a login chain relies on
    // cookies set along the way.
    if (name == "set-cookie") StoreCookie(parts.origin, parts.path, value);
    if (name == "location") answer.location = value;
  }
  return answer;
}

// Origins must be equal, scheme and port included, so a cookie goes back only to the origin that
// set it. Pairs are joined as "a=1; b=2", and no match gives an empty text, for which Fetch sends
// no header.
std::string BrowserAgent::CookieHeader(std::string_view origin, std::string_view path) const {
  std::string header;
  for (const Cookie& cookie : cookies) {
    if (cookie.origin != origin || !PathMatches(cookie.path, path)) continue;
    if (!header.empty()) header += "; ";
    header += cookie.name + "=" + cookie.value;
  }
  return header;
}

void BrowserAgent::StoreCookie(std::string_view origin, std::string_view requestPath, std::string_view setCookie) {
  size_t pairEnd = std::min(setCookie.find(';'), setCookie.size());
  std::string_view pair = setCookie.substr(0, pairEnd);
  std::string_view attributes = setCookie.substr(pairEnd);
  size_t equals = pair.find('=');
  if (equals == std::string_view::npos) return;
  CookieAttributes parsed = ParseAttributes(attributes);
  Cookie cookie{std::string(origin), parsed.path.empty() ? DefaultCookiePath(requestPath) : parsed.path,
                std::string(Trim(pair.substr(0, equals))), std::string(Trim(pair.substr(equals + 1)))};
  // A cookie is identified by origin, path and name. The old one goes first in either case, so a
  // new value replaces it and a deleting cookie, not added below, just removes it.
  std::erase_if(cookies, [&](const Cookie& kept) {
    return kept.origin == cookie.origin && kept.path == cookie.path && kept.name == cookie.name;
  });
  if (!parsed.deletes) cookies.push_back(std::move(cookie));
}

// Without a grant, "/interaction/x?y=1" becomes "/interaction/x/abort?y=1": the suffix goes
// between path and query. A path that already ends in it is left alone, or it would be added
// twice.
std::string BrowserAgent::Follow(const std::string& url) const {
  if (consent == Consent::Grant) return url;
  UrlParts parts = Split(url);
  if (!parts.path.starts_with(InteractionPrefix) || parts.path.ends_with(AbortSuffix)) return url;
  return parts.origin + parts.path + std::string(AbortSuffix) + parts.query;
}

// Returns the first field whose decoded name matches, with '+' read as a space. A missing
// parameter and an empty one both give an empty text.
std::string QueryParameter(std::string_view url, std::string_view name) {
  url = url.substr(0, url.find('#'));
  size_t queryStart = url.find('?');
  if (queryStart == std::string_view::npos) return {};
  std::string_view query = url.substr(queryStart + 1);
  // The last field ends at query.size(), which sets start one past it and stops the loop.
  for (size_t start = 0; start <= query.size();) {
    size_t end = std::min(query.find('&', start), query.size());
    std::string_view field = query.substr(start, end - start);
    size_t equals = std::min(field.find('='), field.size());
    if (Engine::Crypto::PercentDecode(field.substr(0, equals), Engine::Crypto::PlusSign::Space) == name)
      return Engine::Crypto::PercentDecode(field.substr(std::min(equals + 1, field.size())),
                                           Engine::Crypto::PlusSign::Space);
    start = end + 1;
  }
  return {};
}

// Uses EXPECT because ASSERT can't be used in a function that returns a value. After a failure the
// caller still goes on, with an empty link.
std::string DeepLinkAfterLogin(const std::string& url, BrowserAgent::Consent consent) {
  BrowserOutcome outcome = BrowserAgent(consent).Open(url);
  EXPECT_TRUE(outcome.ReachedDeepLink()) << outcome.error;
  return outcome.deepLink;
}

}  // namespace Test
