/*
 * Runs one vehicle's card in the garage: price or owned display, selection mark, and the clicks to
 * select or buy. The saved record is the source of truth for ownership and is read afresh each
 * time. A click changes the record first and then raises OnSelectCar, whose response sets the
 * mark. Refused clicks shake the buy button, accepted ones pulse the card.
 */
#include "ui/ButtonGarageCar.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "progress/PlayerDataManager.h"

namespace Zolta {
namespace {

constexpr float PressedScale = 0.9f;
constexpr Engine::ShakeSettings BuyButtonShake{{10, 10, 0}, 20, 90, false, true};

// Points into the data asset itself, so writing through it changes the live record. Null when the
// manager or its asset is missing.
PlayerData* SavedRecord() {
  PlayerDataManager* manager = PlayerDataManager::Instance.Get();
  PlayerDataSO* asset = manager ? manager->GetPlayerData() : nullptr;
  return asset ? &asset->PlayerData : nullptr;
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void ButtonGarageCar::Awake() {
  OnSelectCar.Subscribe(Engine::Delegate<Vehicle>::Member<&ButtonGarageCar::SelectCarResponse>(this));
  if (!rectTransform) rectTransform = GetComponent<Engine::RectTransform>();
  // The resting place is taken before any shake can move the button; ShakeEnded puts it back
  // there.
  if (buyButtonRect) {
    const Engine::Vector2& at = buyButtonRect->anchoredPosition;
    originalBuyButtonPosition = {at.x, at.y, 0};
  }
  if (carButton) carButton->OnClick().Subscribe<&ButtonGarageCar::CarClicked>(this);
  if (buyButton) buyButton->OnClick().Subscribe<&ButtonGarageCar::BuyClicked>(this);
}

void ButtonGarageCar::Start() {
  UpdatePriceButton();
  if (carImage) {
    // Without a picture the card shows its name alone rather than a blank box.
    Engine::Sprite* thumbnail = vehicleData ? vehicleData->thumbnail.Get() : nullptr;
    carImage->sprite = thumbnail;
    carImage->SetEnabled(thumbnail != nullptr);
  }
  if (nameText) nameText->text = VehicleName();
  const PlayerData* record = SavedRecord();
  // Sets the first mark by the same path as a later selection; without a record, None is passed.
  SelectCarResponse(record ? record->vehicle : Vehicle::None);
}

void ButtonGarageCar::OnDestroy() {
  OnSelectCar.Unsubscribe(Engine::Delegate<Vehicle>::Member<&ButtonGarageCar::SelectCarResponse>(this));
}

void ButtonGarageCar::SelectCarResponse(Vehicle vehicle) {
  // The mark also goes off here when a different vehicle is announced.
  SetActive(selectedObj, vehicleData && vehicle == vehicleData->Vehicle);
}

bool ButtonGarageCar::IsOwned() const {
  const PlayerData* record = SavedRecord();
  // Without a record or vehicle data the car counts as not owned, so the price side shows.
  if (!record || !vehicleData) return false;
  const std::vector<Vehicle>& owned = record->unlockedVehicles;
  return std::find(owned.begin(), owned.end(), vehicleData->Vehicle) != owned.end();
}

std::string_view ButtonGarageCar::VehicleName() const {
  return vehicleData ? Engine::EnumName(vehicleData->Vehicle) : "";
}

void ButtonGarageCar::UpdatePriceButton() {
  bool owned = IsOwned();
  SetActive(priceObj, !owned);
  SetActive(ownedObj, owned);
  if (buyButtonImage) buyButtonImage->sprite = owned ? ownedSprite : priceSprite;
  if (!owned && priceText && vehicleData) priceText->text = fmt::format("{}", vehicleData->price);
}

void ButtonGarageCar::CarClicked() {
  PlayerData* record = SavedRecord();
  if (!record || !vehicleData) return;
  if (!IsOwned()) {
    ShakeBuyButton();
    Engine::Log::Info(fmt::format("Vehicle: {} is not unlocked!", VehicleName()), this);
    return;
  }
  record->vehicle = vehicleData->Vehicle;
  // Ends a pulse still running, so that two tweens do not pull at the same scale.
  if (rectTransform) Engine::Tweens::Kill(*rectTransform);
  Pulse();
  OnSelectCar.Raise(vehicleData->Vehicle);
}

void ButtonGarageCar::BuyClicked() {
  PlayerData* record = SavedRecord();
  if (!record || !vehicleData || IsOwned()) return;
  const int price = vehicleData->price;
  // Coins equal to the price are enough: with a price of 500, 500 buys and 499 is refused.
  if (record->coins < price) {
    Engine::Log::Info(fmt::format("You cannot afford {}. {} < {}", vehicleData->Name(), record->coins, price), this);
    ShakeBuyButton();
    return;
  }
  // The unlock comes before UpdatePriceButton, which finds the car owned by looking in this list.
  // Coins are only read here; the price goes out with OnBuyCar.
  record->unlockedVehicles.push_back(vehicleData->Vehicle);
  PlayerDataManager::Instance->SavePlayerData();
  UpdatePriceButton();
  Pulse();
  OnBuyCar.Raise(price);
  OnSelectCar.Raise(vehicleData->Vehicle);
}

// Shrinks the card to 0.9 and, on completion, lets PulseBack return it to 1, so a whole pulse
// takes twice tweenDuration.
void ButtonGarageCar::Pulse() {
  if (!rectTransform) return;
  Engine::Tweens::Scale(*rectTransform, PressedScale, tweenDuration)
      .OnComplete(Engine::Delegate<>::Member<&ButtonGarageCar::PulseBack>(this));
}

void ButtonGarageCar::PulseBack() {
  if (rectTransform) Engine::Tweens::Scale(*rectTransform, 1.0f, tweenDuration);
}

void ButtonGarageCar::ShakeBuyButton() {
  // Off during the shake, so further taps cannot restart it; ShakeEnded turns it on again.
  if (buyButton) buyButton->interactable = false;
  if (!buyButtonRect) return;
  // A shake cut short may leave the button off its place, which is why the end restores the stored
  // position and not the current one.
  Engine::Tweens::Kill(*buyButtonRect);
  Engine::Tweens::Shake(*buyButtonRect, 2 * tweenDuration, BuyButtonShake)
      .OnComplete(Engine::Delegate<>::Member<&ButtonGarageCar::ShakeEnded>(this));
}

void ButtonGarageCar::ShakeEnded() {
  if (buyButton) buyButton->interactable = true;
  if (buyButtonRect) buyButtonRect->anchoredPosition = {originalBuyButtonPosition.x, originalBuyButtonPosition.y};
}

}  // namespace Zolta
