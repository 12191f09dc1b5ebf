/*
 * Splits a URL with curl's own parser, and tells whether a host names this machine.
 */
#include "engine/net/UrlOrigin.h"

#include <arpa/inet.h>
#include <strings.h>

#include "engine/net/CurlLibrary.h"

namespace Engine {

namespace {

std::optional<std::string> Part(const CurlLibrary& curl, CURLU* parsed, CURLUPart which) {
  char* part = nullptr;
  if (curl.url_get(parsed, which, &part, 0) != CURLUE_OK) return std::nullopt;
  std::string text(part);
  // The text is curl's allocation, so it is copied first and then released through curl's own
  // free.
  curl.free(part);
  return text;
}

}  // namespace

std::optional<UrlOrigin> ReadUrlOrigin(const std::string& url) {
  const CurlLibrary& curl = Curl();
  CURLU* parsed = curl.url();
  if (!parsed) return std::nullopt;
  std::optional<UrlOrigin> origin;
  // The flag lets a scheme that curl cannot transfer parse too, so the caller gets to see it.
  if (curl.url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    std::optional<std::string> scheme = Part(curl, parsed, CURLUPART_SCHEME);
    std::optional<std::string> host = Part(curl, parsed, CURLUPART_HOST);
    if (scheme && host) origin = UrlOrigin{std::move(*scheme), std::move(*host)};
  }
  curl.url_cleanup(parsed);
  return origin;
}

bool IsLoopbackHost(std::string_view host) {
  // The size test keeps localhost.example out, as strncasecmp compares nine characters only.
  if (host == "[::1]" || (host.size() == 9 && strncasecmp(host.data(), "localhost", 9) == 0)) return true;
  unsigned char address[4];
  return inet_pton(AF_INET, std::string(host).c_str(), address) == 1 && address[0] == 127;
}

}  // namespace Engine
