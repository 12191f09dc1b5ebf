#pragma once
// The player's saved record, kept alive across scene loads. At creation it loads the record
// from the preference store once (or, on a first launch, copies the default record and saves
// it), then keeps it up to date: coins picked up (saved with the next save), purchases,
// vehicle selections, the end of the intro, a level's first finish, and every game over.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "flow/Enums.h"
#include "progress/PlayerDataSO.h"

namespace Zolta {

class PlayerDataManager : public Engine::Behaviour {
  ENGINE_COMPONENT(PlayerDataManager, "Zolta.PlayerDataManager")
 public:
  static constexpr std::string_view PLAYERDATA_KEY = "playerdata";
  static inline Engine::Ref<PlayerDataManager> Instance;
  // The new balance, after every coin change.
  static inline Engine::Event<int> OnAddCoins;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("clearPlayerData", clearPlayerData);
    v("PlayerData", playerData);
    v("DefaultPlayerData", defaultPlayerData);
  }

  // The live record's asset.
  PlayerDataSO* GetPlayerData() const { return playerData.Get(); }
  PlayerDataSO* GetDefaultPlayerData() const { return defaultPlayerData.Get(); }

  // Writes the live record under PLAYERDATA_KEY and flushes the store; false (logged) when
  // it did not reach the disk, in which case the next save carries it.
  bool SavePlayerData();
  // Balance = coins + amount, clamped to 9999 and then to 0; raises OnAddCoins.
  void AddCoins(int amount, bool save);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ClearStoredRecord();
  bool LoadStoredRecord();
  void UseDefaultRecord();
  void Subscribe(bool subscribe);

  void GameOverResponse(GameOverReason reason);
  void BuyCarResponse(int price);
  void PickupItemResponse(PickupType type, Engine::Vector3 position);
  void SelectCarResponse(Vehicle vehicle);
  void FinishConversationResponse();
  void CrossFinishLineResponse();

  bool clearPlayerData = false;  // start as on a first launch: the stored record is deleted
  Engine::Ref<PlayerDataSO> playerData;
  Engine::Ref<PlayerDataSO> defaultPlayerData;
  // Room for a record with every vehicle unlocked, so saves mid-run do not allocate here.
  static constexpr size_t SavedTextCapacity = 256;

  bool subscribed = false;
  std::string savedText;  // the last save's text; its buffer serves every save
};

}  // namespace Zolta
