/*
 * Takes the balance from the saved record once in Awake, and after that from the value each
 * OnAddCoins event carries.
 */
#include "ui/hud/CoinAmountText.h"

#include "progress/PlayerDataManager.h"

namespace Zolta {

void CoinAmountText::Awake() {
  TextBase::Awake();
  // This zero stays on show when there is no manager or player record.
  ShowNumber(0, Digits);
  PlayerDataManager::OnAddCoins.Subscribe<&CoinAmountText::AddCoinsResponse>(this);
  PlayerDataManager* manager = PlayerDataManager::Instance.Get();
  if (PlayerDataSO* record = manager ? manager->GetPlayerData() : nullptr) ShowNumber(record->PlayerData.coins, Digits);
}

void CoinAmountText::OnDestroy() { PlayerDataManager::OnAddCoins.Unsubscribe<&CoinAmountText::AddCoinsResponse>(this); }

}  // namespace Zolta
