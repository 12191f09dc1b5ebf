#pragma once
// The request bodies of the wallet API: compact JSON objects, members in this order, texts
// as given (empty when absent), metadata always {}.
#include <string>

namespace Vexa {

struct XpRewardPayload {
  int xpEarned = 0;
  std::string description;
  std::string gameSessionId;
  std::string ToJson() const;
};

struct PointsRewardPayload {
  int pointsEarned = 0;
  std::string description;
  std::string gameSessionId;
  std::string transactionId;
  std::string ToJson() const;
};

struct AirtimeRewardPayload {
  int airtimeReward = 0;
  std::string description;
  std::string recipientNumber;
  std::string gameSessionId;
  std::string transactionId;
  std::string ToJson() const;
};

struct TransactionStatusPayload {
  std::string transactionId;
  std::string ToJson() const;
};

struct LeaderboardRequestPayload {
  std::string rewardType;
  int maxEntries = 0;
  std::string leaderboardPeriod;
  std::string bestPointsRanking;
  std::string ToJson() const;
};

}  // namespace Vexa
