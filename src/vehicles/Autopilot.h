#pragma once
// A built-in player: starts the run from PreGame as the start control would, then looks ahead
// in every lane with box casts and gives the commands a player's swipes give (left, right,
// brake), preferring delivery spots and coins and keeping clear of obstacles and traffic.
// Placed in level scenes switched off; --autopilot engages it.
#include <array>

#include "engine/core/Component.h"
#include "flow/Enums.h"

namespace Zolta {

class SwipeLaneInput;

class Autopilot : public Engine::Behaviour {
  ENGINE_COMPONENT(Autopilot, "Zolta.Autopilot")
 public:
  static constexpr std::array<Lane, 4> Lanes{Lane::FarLeft, Lane::Left, Lane::Right, Lane::FarRight};
  // Set from the command line before the first scene loads.
  static inline bool Engaged = false;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("startDelay", startDelay);
    v("lookAhead", lookAhead);
    v("brakeDistance", brakeDistance);
    v("commandInterval", commandInterval);
    v("laneChangeCost", laneChangeCost);
    v("deliveryValue", deliveryValue);
    v("coinValue", coinValue);
    v("heartValue", heartValue);
  }

  struct LaneView {
    float danger;      // distance to the nearest obstacle or vehicle, lookAhead when clear
    float reward;      // value of what can be picked up before the danger
    float sideDanger;  // distance to danger right beside the player in this lane (SideReach in its own)
  };
  // Which lane a driver in current would choose, given what each lane holds.
  Lane ChooseLane(Lane current, const std::array<LaneView, 4>& views) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void StartRunWhenReady();
  void Drive();
  // What lies ahead in a lane, and with lookBeside what is right beside the player there.
  LaneView Look(Lane lane, const Engine::Vector3& from, bool lookBeside) const;
  bool CommandDue() const;
  void Command(Lane current, Lane target, float danger);

  float startDelay = 0.5f;
  float lookAhead = 45.0f;
  float brakeDistance = 4.0f;  // braking costs delivery time: only when there is no way round
  float commandInterval = 0.2f;
  float laneChangeCost = 3.0f;
  float deliveryValue = 40.0f;
  float coinValue = 4.0f;
  float heartValue = 12.0f;

  double preGameSince = -1;
  double lastCommandAt = -1000;
  int dangerMask = 0;
  int deliveryMask = 0;
  int pickupMask = 0;
};

}  // namespace Zolta
