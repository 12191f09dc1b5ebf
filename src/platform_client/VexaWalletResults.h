#pragma once
// What the wallet's operations hand to their callbacks: small value records, copied.
#include <optional>
#include <string>
#include <vector>

namespace Vexa {

struct VexaLeaderboardEntry {
  std::string username;
  int rank = 0;
  int currentXP = 0;
};

struct VexaWalletResult {
  bool Success = false;
  std::optional<std::string> Error;
  std::optional<std::string> RawResponse;
};

struct VexaWalletBalanceResult {
  bool Success = false;
  std::optional<std::string> Error;
  int Debits = 0;
  int Credits = 0;
  int Available = 0;
};

struct VexaLeaderboardResult {
  bool Success = false;
  std::optional<std::string> Error;
  std::optional<std::vector<VexaLeaderboardEntry>> Entries;  // the server's order
};

}  // namespace Vexa
