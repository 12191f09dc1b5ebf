#pragma once
// One vehicle card of the garage. Tapping an owned card selects its vehicle (with a press
// pulse); tapping an unowned one, or the buy button without the coins, shakes the buy button
// for twice tweenDuration, during which it takes no input. A purchase appends the vehicle to
// the saved record, saves, shows the owned look and announces the price (OnBuyCar: the
// coins are taken by the player data's listener) and the selection (OnSelectCar).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/Enums.h"
#include "flow/VehicleData.h"

namespace Zolta {

class ButtonGarageCar : public Engine::Behaviour {
  ENGINE_COMPONENT(ButtonGarageCar, "Zolta.ButtonGarageCar")
 public:
  static inline Engine::Event<Vehicle> OnSelectCar;
  // The price paid.
  static inline Engine::Event<int> OnBuyCar;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("vehicleData", vehicleData);
    v("rectTransform", rectTransform);
    v("carButton", carButton);
    v("buyButton", buyButton);
    v("buyButtonRect", buyButtonRect);
    v("buyButtonImage", buyButtonImage);
    v("ownedSprite", ownedSprite);
    v("priceSprite", priceSprite);
    v("carImage", carImage);
    v("nameText", nameText);
    v("priceText", priceText);
    v("priceObj", priceObj);
    v("ownedObj", ownedObj);
    v("selectedObj", selectedObj);
    v("tweenDuration", tweenDuration);
  }

  void SelectCarResponse(Vehicle vehicle);
  bool IsOwned() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CarClicked();
  void BuyClicked();
  void UpdatePriceButton();
  void ShakeBuyButton();
  void ShakeEnded();
  void Pulse();
  void PulseBack();
  std::string_view VehicleName() const;

  Engine::Ref<VehicleData> vehicleData;
  Engine::Ref<Engine::RectTransform> rectTransform;
  Engine::Ref<Engine::Button> carButton;
  Engine::Ref<Engine::Button> buyButton;
  Engine::Ref<Engine::RectTransform> buyButtonRect;
  Engine::Ref<Engine::Image> buyButtonImage;
  Engine::Ref<Engine::Sprite> ownedSprite;
  Engine::Ref<Engine::Sprite> priceSprite;
  Engine::Ref<Engine::Image> carImage;
  Engine::Ref<Engine::Text> nameText;  // the vehicle's name, so a card reads without its picture
  Engine::Ref<Engine::Text> priceText;
  Engine::Ref<Engine::GameObject> priceObj;
  Engine::Ref<Engine::GameObject> ownedObj;
  Engine::Ref<Engine::GameObject> selectedObj;
  float tweenDuration = 0.3f;
  Engine::Vector3 originalBuyButtonPosition{0, 0, 0};  // taken at creation; z stays 0
};

}  // namespace Zolta
