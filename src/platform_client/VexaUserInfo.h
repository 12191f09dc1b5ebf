#pragma once
// The player's profile, from the identity token's claims (or the provider's /me answer).
#include <optional>
#include <string>
#include <string_view>

namespace Vexa {

struct VexaUserInfo {
  std::string sub;
  std::string name;
  std::string nickname;
  std::string bio;

  // The profile in claims (a JSON object; other claims are ignored); nullopt when the text is
  // not a JSON object or a profile claim is not a text.
  static std::optional<VexaUserInfo> FromClaims(std::string_view json);
  // {"sub":...,"name":...,"nickname":...,"bio":...}, for the log.
  std::string ToJson() const;
};

}  // namespace Vexa
