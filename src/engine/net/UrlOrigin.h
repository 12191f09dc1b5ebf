#pragma once
// The scheme and host of a URL as curl reads it, so as a request to it would really go (a
// hand-made split is fooled by "http://127.0.0.1@evil.example" and the like).
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct UrlOrigin {
  std::string scheme;  // lower case
  std::string host;    // an IPv6 address in brackets
};

// nullopt when the text is no absolute URL. Opens libcurl (a runtime_error when it cannot).
std::optional<UrlOrigin> ReadUrlOrigin(const std::string& url);
// 127.0.0.0/8, ::1 and localhost.
bool IsLoopbackHost(std::string_view host);

}  // namespace Engine
