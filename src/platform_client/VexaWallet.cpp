/*
 * Turns each wallet operation into one HTTP request and its answer into a result record. An
 * operation first asks Unavailable, or RewardRefused for rewards, and hands a refusal straight to
 * the callback. Otherwise Get or Post builds the request on BaseUrl and adds the keys, WithToken
 * adds the identity token for rewards, and Send passes the answer to a WalletAnswers reader whose
 * record goes to the callback. The check has to come first, since Send and WithToken use the
 * network and the auth component without testing them.
 */
#include "platform_client/VexaWallet.h"

#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/crypto/Guid.h"
#include "engine/net/Http.h"
#include "platform_client/VexaAuth.h"
#include "platform_client/VexaSettings.h"
#include "platform_client/WalletAnswers.h"
#include "platform_client/WalletPayloads.h"

namespace Vexa {

namespace {

// Callbacks are optional, and calling an empty std::function throws, so results reach the caller
// through this test.
template <class Callback, class Result>
void Answer(const Callback& callback, const Result& result) {
  if (callback) callback(result);
}

VexaWalletResult Refusal(std::string_view why) { return {false, std::string(why), std::nullopt}; }

// The N format is 32 hex digits without hyphens, so the first 8 characters are all digits of the
// GUID.
std::string FreshTransactionId() { return Engine::Crypto::NewGuid(Engine::Crypto::GuidFormat::N).substr(0, 8); }

}  // namespace

// The session id is made before the instance check, so even a duplicate has one. A duplicate
// returns before the settings are copied; its walletBaseUrl stays empty and its operations answer
// WalletOff.
void VexaWallet::Awake() {
  GameSessionId = Engine::Crypto::NewGuid(Engine::Crypto::GuidFormat::D);
  if (!Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "More than one {} exists. Destroying self..."))
    return;
  // Copied once: a later change to the active settings does not reach a wallet that is already
  // awake.
  const VexaSettings& settings = VexaSettings::Active();
  walletBaseUrl = settings.walletBaseUrl;
  apiUsername = settings.apiUsername;
  apiKey = settings.apiKey;
}

// Missing settings are reported ahead of a missing network. The views returned point at constants
// of the class, so they stay valid after the call.
std::optional<std::string_view> VexaWallet::Unavailable() const {
  if (walletBaseUrl.empty()) return WalletOff;
  if (!Engine::Http::Current()) return NoNetwork;
  return std::nullopt;
}

// The general reasons come first, so a player who is logged out while the wallet is off is told
// WalletOff. A null auth counts as not logged in; past this check auth can be dereferenced.
std::optional<std::string_view> VexaWallet::RewardRefused() const {
  if (std::optional<std::string_view> why = Unavailable()) return why;
  if (!auth || !auth->IsLoggedIn()) return NotLoggedIn;
  return std::nullopt;
}

Engine::HttpRequest VexaWallet::WithKeys(Engine::HttpRequest request) const {
  request.SetTimeout(networkTimeoutSeconds).AddHeader("X-API-USERNAME", apiUsername).AddHeader("X-API-KEY", apiKey);
  return request;
}

// The path must begin with a slash, as it is appended directly: "/rewards" becomes walletBaseUrl
// followed by "/rest/api/v1/rewards".
Engine::HttpRequest VexaWallet::Get(std::string_view path) const {
  return WithKeys(Engine::HttpRequest::Get(BaseUrl() + std::string(path)));
}

Engine::HttpRequest VexaWallet::Post(std::string_view path, std::string json) const {
  return WithKeys(Engine::HttpRequest::PostRaw(BaseUrl() + std::string(path), std::move(json), "application/json"));
}

// Call only after RewardRefused has returned nullopt, because auth is dereferenced here without a
// test.
Engine::HttpRequest VexaWallet::WithToken(Engine::HttpRequest request) const {
  request.AddHeader("X-API-TOKEN", auth->IdToken());
  return request;
}

// Needs an open network, which Unavailable has checked in the same call. The handler holds a Ref
// to the wallet and tests it when the answer arrives; if the wallet is gone, the answer is dropped
// and the caller's callback does not run.
void VexaWallet::Send(const Engine::HttpRequest& request, AnswerHandler onAnswer) {
  Engine::Http::Current()->Send(request, [wallet = Engine::Ref<VexaWallet>(this), onAnswer = std::move(onAnswer)](
                                             const Engine::HttpResponse& response) {
    if (wallet) onAnswer(response);
  });
}

void VexaWallet::SendGeneric(const Engine::HttpRequest& request, ResultCallback callback) {
  Send(request, [callback = std::move(callback)](const Engine::HttpResponse& response) {
    Answer(callback, WalletAnswers::Generic(response));
  });
}

void VexaWallet::GiveXpReward(int xpEarned, const std::string& description, ResultCallback callback,
                              const std::optional<std::string>&) {
  // On a refusal the callback runs before this method returns, so callers must be ready for it to
  // be called from inside their own call.
  if (std::optional<std::string_view> why = RewardRefused()) return Answer(callback, Refusal(*why));
  XpRewardPayload payload{xpEarned, description, GameSessionId};
  SendGeneric(WithToken(Post("/rewards/xp", payload.ToJson())), std::move(callback));
}

void VexaWallet::GivePointsReward(int pointsEarned, const std::string& description, ResultCallback callback,
                                  const std::optional<std::string>& transactionId) {
  if (std::optional<std::string_view> why = RewardRefused()) return Answer(callback, Refusal(*why));
  // Only nullopt leads to a generated id; an empty string counts as an id and is sent as it
  // stands. The generated id is not handed back, so a caller that wants to ask for the status
  // later must pass its own.
  PointsRewardPayload payload{pointsEarned, description, GameSessionId, transactionId.value_or(FreshTransactionId())};
  SendGeneric(WithToken(Post("/rewards", payload.ToJson())), std::move(callback));
}

void VexaWallet::GiveAirtimeReward(int airtimeReward, const std::string& recipientNumber,
                                   const std::string& description, ResultCallback callback,
                                   const std::optional<std::string>& transactionId) {
  if (std::optional<std::string_view> why = RewardRefused()) return Answer(callback, Refusal(*why));
  AirtimeRewardPayload payload{airtimeReward, description, recipientNumber, GameSessionId,
                               transactionId.value_or(FreshTransactionId())};
  SendGeneric(WithToken(Post("/rewards/airtime", payload.ToJson())), std::move(callback));
}

void VexaWallet::GetTransactionStatus(const std::string& transactionId, ResultCallback callback) {
  if (std::optional<std::string_view> why = Unavailable()) return Answer(callback, Refusal(*why));
  SendGeneric(Post("/transactions/status", TransactionStatusPayload{transactionId}.ToJson()), std::move(callback));
}

void VexaWallet::SetGameData(const std::string& jsonPayload, ResultCallback callback) {
  if (std::optional<std::string_view> why = Unavailable()) return Answer(callback, Refusal(*why));
  // The text becomes the request body without being parsed here, so the caller must supply
  // complete JSON.
  SendGeneric(Post("/metadata/update/game-data", jsonPayload), std::move(callback));
}

void VexaWallet::GetGameData(ResultCallback callback) {
  if (std::optional<std::string_view> why = Unavailable()) return Answer(callback, Refusal(*why));
  Send(Get("/metadata/game-data"), [callback = std::move(callback)](const Engine::HttpResponse& response) {
    Answer(callback, WalletAnswers::Passed(response));
  });
}

void VexaWallet::GetWalletBalance(BalanceCallback callback) {
  if (std::optional<std::string_view> why = Unavailable())
    return Answer(callback, VexaWalletBalanceResult{false, std::string(*why)});
  Send(Get("/clients/account-balance"), [callback = std::move(callback)](const Engine::HttpResponse& response) {
    Answer(callback, WalletAnswers::Balance(response));
  });
}

void VexaWallet::GetLeaderboard(const std::string& rewardType, int maxEntries, const std::optional<std::string>& period,
                                const std::optional<std::string>& bestPointsRanking, LeaderboardCallback callback) {
  if (std::optional<std::string_view> why = Unavailable())
    return Answer(callback, VexaLeaderboardResult{false, std::string(*why), std::nullopt});
  LeaderboardRequestPayload payload{rewardType, maxEntries, period.value_or(""),
                                    bestPointsRanking.value_or(std::string(DefaultRanking))};
  Send(Post("/leaderboard", payload.ToJson()), [callback = std::move(callback)](const Engine::HttpResponse& response) {
    Answer(callback, WalletAnswers::Leaderboard(response));
  });
}

// Uses the balance request as a probe and looks only at how it ended, not at the figures. True
// therefore means "not refused", which also covers the case where nothing could be sent.
void VexaWallet::CheckCredentialsValid(CredentialsCallback callback) {
  // No settings: no credentials to accept. No network: like a failed transfer, no verdict on them.
  if (walletBaseUrl.empty()) return Answer(callback, false);
  if (!Engine::Http::Current()) return Answer(callback, true);
  Send(Get("/clients/account-balance"), [callback = std::move(callback)](const Engine::HttpResponse& response) {
    Answer(callback, WalletAnswers::CredentialsAccepted(response));
  });
}

}  // namespace Vexa
