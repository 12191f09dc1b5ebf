/*
 * Builds the authorization URL and takes the redirect's query apart again. The state written by
 * BuildAuthUrl is the value the login later looks for in ParseQuery's result.
 */
#include "platform_client/LoginUrls.h"

#include <algorithm>

#include "engine/crypto/PercentEncoding.h"

namespace Vexa {

using Engine::Crypto::PercentDecode;
using Engine::Crypto::PercentEncode;

std::string BuildAuthUrl(const AuthRequest& request) {
  std::string url(request.authEndpoint);
  url += "?response_type=code&scope=";
  url += PercentEncode(LoginScope);
  url += "&redirect_uri=";
  url += PercentEncode(request.redirectUri);
  url += "&client_id=";
  url += PercentEncode(request.clientId);
  url += "&state=";
  url += request.state;
  url += "&code_challenge=";
  url += request.codeChallenge;
  url += "&code_challenge_method=S256";
  return url;
}

std::map<std::string, std::string> ParseQuery(std::string_view url) {
  std::map<std::string, std::string> query;
  size_t question = url.find('?');
  if (question == std::string_view::npos) return query;
  std::string_view rest = url.substr(question + 1);
  while (true) {
    size_t amp = rest.find('&');
    // When amp is npos, substr takes all that is left, so the last piece is still read before the
    // loop ends.
    std::string_view piece = rest.substr(0, amp);
    // From "code=a%26b&flag&x=1=2" only code is kept, as "a&b". Splitting comes before decoding,
    // so an encoded '&' or '=' cannot cut a value.
    if (std::count(piece.begin(), piece.end(), '=') == 1) {
      size_t equals = piece.find('=');
      query[PercentDecode(piece.substr(0, equals))] = PercentDecode(piece.substr(equals + 1));
    }
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return query;
}

}  // namespace Vexa
