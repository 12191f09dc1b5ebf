#pragma once
// The game's client for the Vexa wallet REST API. Every operation sends one request and calls
// its callback (optional) exactly once, on the main thread, with a result record; there is no
// queue, retry or cache. A wallet destroyed while a request is in flight never calls back.
// Without wallet settings (or without a network) nothing is sent and the callback answers at
// once with Success false; the reward operations also need the player's identity token.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "platform_client/VexaWalletResults.h"

namespace Vexa {

class VexaAuth;

class VexaWallet : public Engine::Behaviour {
  ENGINE_COMPONENT(VexaWallet, "Vexa.VexaWallet")
 public:
  static inline Engine::Ref<VexaWallet> Instance;
  static constexpr int NetworkTimeoutSeconds = 20;
  static constexpr std::string_view NotLoggedIn = "Not logged in to Vexa — call VexaAuth.Login() first.";
  static constexpr std::string_view WalletOff = "Vexa wallet is off: no platform settings";
  static constexpr std::string_view NoNetwork = "Vexa wallet has no network access";
  static constexpr std::string_view DefaultRanking = "highest";

  using ResultCallback = std::function<void(const VexaWalletResult&)>;
  using BalanceCallback = std::function<void(const VexaWalletBalanceResult&)>;
  using LeaderboardCallback = std::function<void(const VexaLeaderboardResult&)>;
  using CredentialsCallback = std::function<void(bool)>;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("auth", auth);
    v("networkTimeoutSeconds", networkTimeoutSeconds);
  }

  std::string BaseUrl() const { return walletBaseUrl + "/rest/api/v1"; }

  // The transactionId argument is not sent: an XP reward carries the game session instead.
  void GiveXpReward(int xpEarned, const std::string& description, ResultCallback callback = {},
                    const std::optional<std::string>& transactionId = std::nullopt);
  // Without a transactionId, 8 hex digits of a fresh GUID are sent.
  void GivePointsReward(int pointsEarned, const std::string& description, ResultCallback callback = {},
                        const std::optional<std::string>& transactionId = std::nullopt);
  void GiveAirtimeReward(int airtimeReward, const std::string& recipientNumber, const std::string& description,
                         ResultCallback callback = {}, const std::optional<std::string>& transactionId = std::nullopt);
  void GetTransactionStatus(const std::string& transactionId, ResultCallback callback = {});
  void GetWalletBalance(BalanceCallback callback = {});
  // period: "" when none; bestPointsRanking: "highest" when none.
  void GetLeaderboard(const std::string& rewardType, int maxEntries, const std::optional<std::string>& period,
                      const std::optional<std::string>& bestPointsRanking, LeaderboardCallback callback = {});
  // False only when the API refuses the game's credentials (401 or 403).
  void CheckCredentialsValid(CredentialsCallback callback = {});
  void GetGameData(ResultCallback callback = {});
  // jsonPayload travels unchanged.
  void SetGameData(const std::string& jsonPayload, ResultCallback callback = {});

  // A new random GUID (8-4-4-4-12) per component; every reward carries it.
  std::string GameSessionId;

 protected:
  void Awake() override;

 private:
  using AnswerHandler = std::function<void(const Engine::HttpResponse&)>;

  // Why no request can be made now (no settings, no network); nullopt when one can.
  std::optional<std::string_view> Unavailable() const;
  // Unavailable, or not logged in.
  std::optional<std::string_view> RewardRefused() const;
  // The time-out and the API user and key, on every request.
  Engine::HttpRequest WithKeys(Engine::HttpRequest request) const;
  Engine::HttpRequest Get(std::string_view path) const;
  Engine::HttpRequest Post(std::string_view path, std::string json) const;
  // The player's identity token, last.
  Engine::HttpRequest WithToken(Engine::HttpRequest request) const;
  void Send(const Engine::HttpRequest& request, AnswerHandler onAnswer);
  void SendGeneric(const Engine::HttpRequest& request, ResultCallback callback);

  Engine::Ref<VexaAuth> auth;
  float networkTimeoutSeconds = NetworkTimeoutSeconds;
  // From the settings, at creation.
  std::string walletBaseUrl;
  std::string apiUsername;
  std::string apiKey;
};

}  // namespace Vexa
