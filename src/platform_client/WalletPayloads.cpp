/*
 * Builds the JSON texts that the wallet client posts. Each payload lists its members as name and
 * value pairs and passes them to Compact; the ordered JSON type keeps them as listed, where the
 * library's default type would sort them by name.
 */
#include "platform_client/WalletPayloads.h"

#include <nlohmann/json.hpp>

namespace Vexa {

namespace {

using Ordered = nlohmann::ordered_json;

// Text from callers may not be valid UTF-8; it is sent with replacement characters rather
// than failing the request.
std::string Compact(const Ordered& payload) { return payload.dump(-1, ' ', false, Ordered::error_handler_t::replace); }

// An explicit object is written as {}, while a default-constructed value would be written as null.
Ordered EmptyMetadata() { return Ordered::object(); }

}  // namespace

std::string XpRewardPayload::ToJson() const {
  return Compact({{"xpEarned", xpEarned},
                  {"description", description},
                  {"gameSessionId", gameSessionId},
                  {"metadata", EmptyMetadata()}});
}

std::string PointsRewardPayload::ToJson() const {
  return Compact({{"pointsEarned", pointsEarned},
                  {"description", description},
                  {"gameSessionId", gameSessionId},
                  {"transactionId", transactionId},
                  {"metadata", EmptyMetadata()}});
}

std::string AirtimeRewardPayload::ToJson() const {
  return Compact({{"airtimeReward", airtimeReward},
                  {"description", description},
                  {"recipientNumber", recipientNumber},
                  {"gameSessionId", gameSessionId},
                  {"transactionId", transactionId},
                  {"metadata", EmptyMetadata()}});
}

// The outer braces are needed even for one member: they make an object of one pair, where a single
// pair of braces would give an array of two texts.
std::string TransactionStatusPayload::ToJson() const { return Compact({{"transactionId", transactionId}}); }

// A period of "" is still written as a member with an empty text, not left out.
std::string LeaderboardRequestPayload::ToJson() const {
  return Compact({{"rewardType", rewardType},
                  {"maxEntries", maxEntries},
                  {"leaderboardPeriod", leaderboardPeriod},
                  {"bestPointsRanking", bestPointsRanking}});
}

}  // namespace Vexa
