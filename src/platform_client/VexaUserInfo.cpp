/*
 * Reads the four profile claims out of a JSON text and writes them back as one line of JSON for
 * logging.
 */
#include "platform_client/VexaUserInfo.h"

#include <nlohmann/json.hpp>

#include "platform_client/AnswerReader.h"

namespace Vexa {

std::optional<VexaUserInfo> VexaUserInfo::FromClaims(std::string_view json) {
  AnswerReader reader(json);
  VexaUserInfo info;
  if (reader.Readable()) {
    reader.Text(reader.Root(), "sub", info.sub);
    reader.Text(reader.Root(), "name", info.name);
    reader.Text(reader.Root(), "nickname", info.nickname);
    reader.Text(reader.Root(), "bio", info.bio);
  }
  // Asked again because a claim of the wrong type makes the reader unreadable; a half-filled
  // profile is then dropped.
  if (!reader.Readable()) return std::nullopt;
  return info;
}

std::string VexaUserInfo::ToJson() const {
  nlohmann::ordered_json record = {{"sub", sub}, {"name", name}, {"nickname", nickname}, {"bio", bio}};
  return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Vexa
