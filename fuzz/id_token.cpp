// The identity token as the provider's token answer carries it: its payload decoded and read
// as the player's profile, which is a profile or nothing.
#include <string>

#include "FuzzCheck.h"
#include "platform_client/JwtDecoder.h"
#include "platform_client/VexaUserInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string claims = Vexa::JwtDecoder::DecodeIdTokenPayload(Fuzz::Text(data, size));
  if (std::optional<Vexa::VexaUserInfo> profile = Vexa::VexaUserInfo::FromClaims(claims)) {
    std::optional<Vexa::VexaUserInfo> logged = Vexa::VexaUserInfo::FromClaims(profile->ToJson());
    Fuzz::Expect(logged.has_value(), "the logged profile is a JSON object of texts");
  }
  return 0;
}
