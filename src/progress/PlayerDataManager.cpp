/*
 * Holds the live player record and carries changes from game events to the store. Awake claims the
 * single instance, fills the record from the store or from the default, and then subscribes. From
 * there the event handlers edit the record in playerData, and a coin pickup leaves the writing to
 * a later save. Coin changes go through AddCoins, which bounds the balance and announces it.
 * Subscribing needs a record asset, which is why some handlers use playerData unchecked.
 */
#include "progress/PlayerDataManager.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SingleInstance.h"
#include "flow/GameManager.h"
#include "flow/Registry.h"
#include "pickups/Pickup.h"
#include "progress/DataStorage.h"
#include "story/ConversationRunner.h"
#include "ui/ButtonGarageCar.h"

namespace Zolta {

void PlayerDataManager::Awake() {
  // A second manager leaves here before subscribing, so its OnDestroy has nothing to undo.
  if (!Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "More than on {} fiund in scene.Destroying slef...")) return;
  Engine::DontDestroyOnLoad(gameObject());
  savedText.reserve(SavedTextCapacity);
  if (!playerData) {
    Engine::Log::Error("PlayerDataManager has no PlayerData asset: the player's progress is neither loaded nor saved",
                       this);
    return;
  }
  // Deletion comes before loading, so the load finds nothing and the default record takes its
  // place.
  if (clearPlayerData) ClearStoredRecord();
  if (!LoadStoredRecord()) UseDefaultRecord();
  Subscribe(true);
}

void PlayerDataManager::OnDestroy() {
  if (subscribed) Subscribe(false);
}

// One list serves both directions, so an event added here is also dropped on destruction; a
// delegate left behind would call into a destroyed object.
void PlayerDataManager::Subscribe(bool subscribe) {
  subscribed = subscribe;
  auto apply = [subscribe](auto& event, auto handler) {
    if (subscribe) event.Subscribe(handler);
    else event.Unsubscribe(handler);
  };
  using Self = PlayerDataManager;
  apply(GameManager::OnGameOver, Engine::Delegate<GameOverReason>::Member<&Self::GameOverResponse>(this));
  apply(ButtonGarageCar::OnBuyCar, Engine::Delegate<int>::Member<&Self::BuyCarResponse>(this));
  apply(Pickup::OnPickupItem, Engine::Delegate<PickupType, Engine::Vector3>::Member<&Self::PickupItemResponse>(this));
  apply(ButtonGarageCar::OnSelectCar, Engine::Delegate<Vehicle>::Member<&Self::SelectCarResponse>(this));
  apply(ConversationRunner::OnFinishConversation, Engine::Delegate<>::Member<&Self::FinishConversationResponse>(this));
  apply(GameManager::OnCrossFinishLine, Engine::Delegate<>::Member<&Self::CrossFinishLineResponse>(this));
}

void PlayerDataManager::ClearStoredRecord() {
  Engine::Log::Info("Clear player data", this);
  DataStorage::DeleteData(PLAYERDATA_KEY);
}

bool PlayerDataManager::LoadStoredRecord() {
  if (!DataStorage::HasData(PLAYERDATA_KEY)) return false;
  std::string error;
  std::optional<Zolta::PlayerData> record = PlayerData::Parse(DataStorage::LoadData(PLAYERDATA_KEY), error);
  if (!record) {
    // The unreadable text is set aside before the caller saves the default record under the same
    // key.
    DataStorage::SetAsideUnreadable(PLAYERDATA_KEY, error);
    return false;
  }
  // A balance no change could have made (an edited or damaged store) is held to the same bounds.
  if (int32_t clamped = PlayerData::ClampCoins(record->coins); clamped != record->coins) {
    Engine::Log::Format(Engine::LogLevel::Warning, this, "Stored coins {} are outside 0..{}; the balance is {}",
                        record->coins, PlayerData::MaxCoins, clamped);
    // The correction stays in memory until the next save: 12000 becomes 9999 and -5 becomes 0.
    record->coins = clamped;
  }
  playerData->PlayerData = std::move(*record);
  Engine::Log::Info("Load player data: " + playerData->PlayerData.ToString(), this);
  return true;
}

void PlayerDataManager::UseDefaultRecord() {
  Engine::Log::Info("Set default player data", this);
  if (defaultPlayerData) {
    playerData->PlayerData = PlayerDataSO::ClonePlayerData(defaultPlayerData->PlayerData);
  } else {
    Engine::Log::Error("PlayerDataManager has no DefaultPlayerData asset: starting from an empty record", this);
    playerData->PlayerData = {};
  }
  // Saved at once, so that the next launch can load this record instead of copying the default
  // again.
  SavePlayerData();
}

bool PlayerDataManager::SavePlayerData() {
  if (!playerData) return false;
  playerData->PlayerData.WriteTo(savedText);
  if (!DataStorage::SaveData(savedText, PLAYERDATA_KEY)) {
    Engine::Log::Format(Engine::LogLevel::Error, this, "Could not save player data (it goes with the next save): {}",
                        savedText);
    return false;
  }
  Engine::Log::Format(Engine::LogLevel::Info, this, "Save player data: {}", savedText);
  return true;
}

void PlayerDataManager::AddCoins(int amount, bool save) {
  if (!playerData) return;
  int32_t& coins = playerData->PlayerData.coins;
  // The sum is taken in 64 bits, where two ints cannot overflow, and then bounded: 9990 + 20 gives
  // 9999.
  coins = PlayerData::ClampCoins(static_cast<int64_t>(coins) + amount);
  // Listeners get the bounded balance before any save, even when the bound left it unchanged.
  OnAddCoins.Raise(coins);
  if (save) SavePlayerData();
}

void PlayerDataManager::GameOverResponse(GameOverReason) { SavePlayerData(); }

void PlayerDataManager::BuyCarResponse(int price) { AddCoins(-price, true); }

void PlayerDataManager::PickupItemResponse(PickupType type, Engine::Vector3) {
  // No save per coin, so a pickup costs no store write during play.
  if (type == PickupType::Coin) AddCoins(1, false);
}

void PlayerDataManager::SelectCarResponse(Vehicle vehicle) {
  playerData->PlayerData.vehicle = vehicle;
  SavePlayerData();
}

void PlayerDataManager::FinishConversationResponse() {
  playerData->PlayerData.hasSeenIntro = true;
  SavePlayerData();
}

void PlayerDataManager::CrossFinishLineResponse() {
  GameManager* manager = GameManager::Instance.Get();
  Registry* registry = manager ? manager->GetRegistry() : nullptr;
  const LevelData* level = registry ? registry->GetCurrentLevelData() : nullptr;
  if (!level) return;
  // The index is the distance from the start of the level array, so level must point into that
  // same array, not at a copy.
  int32_t index = static_cast<int32_t>(level - registry->Levels().data());
  int32_t& lastCompleted = playerData->PlayerData.lastCompletedLevel;
  // Replaying an earlier level changes nothing: with 3 stored, finishing 2 or 3 returns here,
  // while finishing 4 stores 4.
  if (index <= lastCompleted) return;
  lastCompleted = index;
  Engine::Log::Format(Engine::LogLevel::Info, this, "Completed level {}: {}", index, level->Name);
  SavePlayerData();
}

}  // namespace Zolta
