/*
 * Drives the garage screen through its buttons and compares three views of the result: the live
 * player data, the record in the store, and what the cards and the large picture show. Open stores
 * a record as if from an earlier run, launches two cards and the picture, and runs one frame. The
 * tests then click a card or its Buy button and, where an animation matters, step frames by the
 * runtime's clock. Expected records are built by the same Record helper that made the starting
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "progress/ProgressFixture.h"
#include "ui/ButtonGarageCar.h"

namespace {

using Zolta::Vehicle;

constexpr const char* PlayerDataKey = "playerdata";

// Two cards of the garage's own card template (a free Pickup and a Matatu for 300) and the
// large picture, over the player data manager and a real store.
class GarageTest : public Test::ProgressFixture {
 protected:
  // The assets are written here, ahead of any Launch, because the scene in Open refers to them by
  // path. The tween system joins the runtime so that shakes and pulses advance with the frames.
  GarageTest() {
    WriteContent("assets/garage/pickup.json",
                 R"({"type": "Zolta.VehicleData", "Vehicle": "Pickup", "price": 0, "thumbnail": "sprites/panel.png"})");
    WriteContent("assets/garage/matatu.json",
                 R"({"type": "Zolta.VehicleData", "Vehicle": "Matatu", "price": 300, "thumbnail": "sprites/ring.png"})");
    WriteContent("assets/garage/registry.json",
                 R"({"type": "Zolta.Registry", "vehicleDatas": ["assets/garage/pickup.json", "assets/garage/matatu.json"]})");
    runtime->AddSystem(&tweens);
  }
  // The tweens member is destroyed before the base class part of the fixture, so it has to leave
  // the runtime first.
  ~GarageTest() override { runtime->RemoveSystem(&tweens); }

  // Launches with the saved record (as an earlier run stored it), then runs the first frame.
  void Open(int coins, const std::string& unlocked = "[1]", int vehicle = 1) {
    // The record must be in the store before Launch for the player data to start from it. The
    // unlocked argument is raw JSON text, and vehicles are numbers in it: 1 is the Pickup, 2 the
    // Matatu.
    StoreEarlier(PlayerDataKey, Record(coins, unlocked, vehicle));
    Launch("", R"({"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [)" + Card("Pickup") +
                   ", " + Card("Matatu") + R"(,
        {"name": "Picture", "components": [{"type": "Engine.Image"},
          {"type": "Zolta.MainGarageImage", "registry": "assets/garage/registry.json"}]}]})");
    Step();
  }
  // The object keeps the name as given while the asset path uses lower case: "Matatu" refers to
  // assets/garage/matatu.json, so the files written in the constructor need lower-case names.
  static std::string Card(const std::string& vehicle) {
    std::string lower = vehicle;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    return R"({"prefab": "prefabs/garage/garage_card.json", "name": ")" + vehicle +
           R"(", "components": [{"type": "Zolta.ButtonGarageCar", "vehicleData": "assets/garage/)" + lower +
           R"(.json"}]})";
  }
  // Tests compare this text whole with the stored one, so the order of the keys, the missing
  // spaces and the fixed values must match what the game saves.
  static std::string Record(int coins, const std::string& unlocked, int vehicle) {
    return R"({"hasSeenIntro":true,"vehicle":)" + std::to_string(vehicle) + R"(,"unlockedVehicles":)" + unlocked +
           R"(,"coins":)" + std::to_string(coins) + R"(,"lastCompletedLevel":-1,"controlType":1})";
  }

  Engine::Button* BuyButton(const std::string& card) { return FindComponent<Engine::Button>("/Canvas/" + card + "/Buy"); }
  Engine::Button* CardButton(const std::string& card) { return FindComponent<Engine::Button>("/Canvas/" + card); }
  Engine::Vector2 BuyPosition(const std::string& card) {
    return FindComponent<Engine::RectTransform>("/Canvas/" + card + "/Buy")->anchoredPosition;
  }
  bool Active(const std::string& path) { return Find("/Canvas/" + path)->ActiveSelf(); }
  // Gives an empty string when the picture has no sprite, so a comparison fails cleanly instead of
  // following a null sprite.
  std::string LargePicture() {
    const Engine::Image* image = FindComponent<Engine::Image>("/Canvas/Picture");
    return image->sprite ? image->sprite->Path() : std::string();
  }
  // Steps frames until seconds of game time have passed since from.
  void StepUntil(double from, double seconds) {
    while (runtime->Clock().time - from < seconds) Step();
  }
  double Now() const { return runtime->Clock().time; }
  float CardScale(const std::string& card) { return Find("/Canvas/" + card)->transform().LocalScale().x; }

  Engine::TweenSystem tweens;
};

TEST_F(GarageTest, CoinsEqualToThePriceBuyTheVehicleLeaveNothingAndSelectIt) {
  // Exactly the price of 300, the smallest balance that buys.
  Open(300);
  EXPECT_TRUE(Active("Matatu/Buy/Price"));
  EXPECT_EQ(FindComponent<Engine::Text>("/Canvas/Matatu/Buy/Price/Amount")->text, "300");
  EXPECT_TRUE(BuyButton("Matatu")->Click());

  EXPECT_EQ(Live().coins, 0);
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(Live().unlockedVehicles, (std::vector<Vehicle>{Vehicle::Pickup, Vehicle::Matatu}));
  EXPECT_EQ(Live().vehicle, Vehicle::Matatu);
  EXPECT_EQ(StoredText(PlayerDataKey), Record(0, "[1,2]", 2));
  EXPECT_FALSE(Active("Matatu/Buy/Price"));
  EXPECT_TRUE(Active("Matatu/Buy/Owned"));
  EXPECT_TRUE(Active("Matatu/Selected"));
  EXPECT_FALSE(Active("Pickup/Selected"));
  EXPECT_EQ(LargePicture(), "sprites/ring.png");
  EXPECT_TRUE(log.Contains("Save player data: " + Record(0, "[1,2]", 2)));
}

TEST_F(GarageTest, ASecondBuyOfAnOwnedVehicleTakesNothing) {
  Open(300);
  ASSERT_TRUE(BuyButton("Matatu")->Click());
  // The first purchase left 0 coins, so the balance is now 500, enough to pay 300 again if
  // ownership were not checked.
  Zolta::PlayerDataManager::Instance->AddCoins(500, true);
  BuyButton("Matatu")->Click();
  EXPECT_EQ(Live().coins, 500);
  EXPECT_EQ(Live().unlockedVehicles, (std::vector<Vehicle>{Vehicle::Pickup, Vehicle::Matatu}));
  EXPECT_EQ(StoredText(PlayerDataKey), Record(500, "[1,2]", 2));
}

TEST_F(GarageTest, OneCoinShortRefusesWithTheLogLineAndAShakeThatEndsWhereItStarted) {
  Open(299);
  // Taken before the tap, as the reference for both the movement and the return.
  const Engine::Vector2 start = BuyPosition("Matatu");
  const double tapped = Now();
  EXPECT_TRUE(BuyButton("Matatu")->Click());
  EXPECT_TRUE(log.Contains("You cannot afford matatu. 299 < 300"));
  EXPECT_EQ(StoredText(PlayerDataKey), Record(299, "[1]", 1));
  EXPECT_EQ(Live().vehicle, Vehicle::Pickup);

  // Gathers movement over many frames, because a shake may pass through its starting point in any
  // one of them.
  bool moved = false;
  while (Now() - tapped < 0.55) {
    Step();
    moved = moved || BuyPosition("Matatu").x != start.x || BuyPosition("Matatu").y != start.y;
  }
  EXPECT_TRUE(moved);
  // Still shaking: the button takes no tap, even one the balance would now cover.
  Zolta::PlayerDataManager::Instance->AddCoins(1, true);
  // 299 plus 1 covers the price of 300, so the refusal comes from the button's state and not from
  // the balance.
  EXPECT_FALSE(BuyButton("Matatu")->Click());
  EXPECT_EQ(Live().unlockedVehicles, std::vector<Vehicle>{Vehicle::Pickup});

  StepUntil(tapped, 0.62);
  EXPECT_TRUE(BuyButton("Matatu")->IsInteractable());
  // Compared exactly: a shake that ended slightly off would let the button drift with repeated
  // taps.
  EXPECT_EQ(BuyPosition("Matatu").x, start.x);
  EXPECT_EQ(BuyPosition("Matatu").y, start.y);
}

TEST_F(GarageTest, TappingAnUnownedCardShakesItsBuyButtonAndSelectsNothing) {
  // Far more than the price, so that the refusal can only be about ownership, not money.
  Open(5000);
  EXPECT_TRUE(CardButton("Matatu")->Click());
  EXPECT_TRUE(log.Contains("Vehicle: Matatu is not unlocked!"));
  EXPECT_FALSE(BuyButton("Matatu")->IsInteractable());
  EXPECT_EQ(Live().vehicle, Vehicle::Pickup);
  EXPECT_TRUE(Active("Pickup/Selected"));
  EXPECT_FALSE(Active("Matatu/Selected"));
  EXPECT_EQ(LargePicture(), "sprites/panel.png");
  EXPECT_EQ(StoredText(PlayerDataKey), Record(5000, "[1]", 1));
}

TEST_F(GarageTest, TappingAnOwnedCardSelectsAndSavesItWithAPressPulse) {
  // No coins at all: selecting an owned vehicle must not depend on the balance.
  Open(0, "[1,2]");
  const double tapped = Now();
  EXPECT_TRUE(CardButton("Matatu")->Click());
  EXPECT_EQ(StoredText(PlayerDataKey), Record(0, "[1,2]", 2));
  EXPECT_TRUE(Active("Matatu/Selected"));
  EXPECT_FALSE(Active("Pickup/Selected"));
  EXPECT_EQ(LargePicture(), "sprites/ring.png");
  StepUntil(tapped, 0.3);
  // The pulse is at its smallest about here and back to full size by 0.62 seconds. The tolerance
  // allows for the frame landing a little past 0.3.
  EXPECT_NEAR(CardScale("Matatu"), 0.9f, 0.01f);
  StepUntil(tapped, 0.62);
  EXPECT_FLOAT_EQ(CardScale("Matatu"), 1);
}

}  // namespace
