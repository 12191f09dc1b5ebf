#pragma once
// A built-in player. Outside Gameplay it uses the screens as a player does: startDelay after a
// screen comes up (and after each tap) it taps the screen's default button where it is shown,
// through the pointer path. A PreGame without any default button (a scene without screens)
// is started directly at that moment; one whose default button never becomes tappable is
// started directly after ScreenWaitSeconds more, so a run never stalls at the start. The
// intro's conversation offers no button: there it taps the middle of the screen to read on.
// In Gameplay it looks ahead in every lane with box casts and gives the commands a player's
// swipes give (left, right, brake), keeping clear of obstacles and traffic and preferring the
// lanes of the next delivery spot (seen from further off than the casts reach) and coins. A
// spot's lanes are worth nothing when danger stands in them before it or too soon after it.
// Casts are most of a frame's cost, so a look stands for lookInterval while the danger ahead,
// as the last look saw it, is further than urgentDistance; closer, it looks every frame.
// Placed in level scenes switched off; --autopilot engages it.
#include <array>
#include <limits>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "flow/Enums.h"
#include "flow/GameState.h"

namespace Zolta {

class DeliverySpot;
class Player;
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
    v("deliveryLookAhead", deliveryLookAhead);
    v("deliveryClearance", deliveryClearance);
    v("brakeDistance", brakeDistance);
    v("commandInterval", commandInterval);
    v("lookInterval", lookInterval);
    v("urgentDistance", urgentDistance);
    v("laneChangeCost", laneChangeCost);
    v("deliveryValue", deliveryValue);
    v("coinValue", coinValue);
    v("heartValue", heartValue);
  }

  struct LaneView {
    float danger;      // how far the player drives before it meets an obstacle or vehicle, lookAhead when clear
    float reward;      // value of what can be picked up before the danger
    float sideDanger;  // distance to danger right beside the player in this lane (SideReach in its own)
    // Distance to the danger ahead when braking keeps it off (traffic coming the other way it does not).
    float brakeGap = std::numeric_limits<float>::infinity();
  };
  // How far behind and ahead a lane must be clear to move into it, and the room ahead it needs.
  static constexpr float SideReach = 4.0f;
  static constexpr float PassingRoom = 2.0f;
  // Can the player move into (or through) a lane that looks like this?
  static bool Passable(const LaneView& view) { return view.sideDanger >= SideReach && view.danger >= PassingRoom; }
  // Which lane a driver in current would choose, given what each lane holds.
  Lane ChooseLane(Lane current, const std::array<LaneView, 4>& views) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void UseScreen(GameState state);
  // No default button can be tapped now: in PreGame, start the run without the screen when
  // it offers none, or has not made its own tappable in time.
  void StartWithoutScreen(GameState state, double waited);
  void TapConversation(double now);
  // Like a player at the start screen, the bot lets a login under way end first. A browser
  // that never comes back is waited for at most LoginWaitLimitSeconds of real time (headless
  // frames race far ahead of the clock the login runs on).
  bool WaitingForLogin();
  void Drive();
  // The next delivery spot within deliveryLookAhead, with its distance from where the casts
  // start, and the player's forward speed.
  struct Goal {
    const DeliverySpot* spot = nullptr;
    float distance = 0;
    float playerSpeed = 0;
  };
  Goal NextGoal(Player& player) const;
  // How far the player drives before it meets what the cast hit: traffic coming the other way
  // closes the gap from its side too.
  static float DistanceToMeet(const Engine::RaycastHit& hit, float playerSpeed);
  // What the goal adds to a lane whose danger is met after room (infinite when none is seen).
  float GoalReward(const Goal& goal, Lane lane, float room, float laneWidth) const;
  // Looks into the lanes outwards from the player's; a lane that cannot be passed hides the
  // lanes beyond it, which are left unlooked (and unpassable).
  void LookAround(int from, const Engine::Vector3& position, const Goal& goal, std::array<LaneView, 4>& views) const;
  // What lies ahead in a lane, and with lookBeside first what is right beside the player there.
  // A lane found unpassable beside the player is not looked at further ahead.
  LaneView Look(Lane lane, const Engine::Vector3& from, bool lookBeside, const Goal& goal) const;
  // The lane-wide probe swept forward from origin over distance: the nearest hit in layerMask.
  static bool Sweep(const Engine::Vector3& origin, float distance, int layerMask, Engine::RaycastHit& hit);
  bool CommandDue() const;
  bool LookDue(Lane current, float z) const;
  void RememberLook(Lane current, float z, float danger);
  void Command(Lane current, Lane target, float brakeGap);

  float startDelay = 0.5f;
  float lookAhead = 45.0f;
  float deliveryLookAhead = 90.0f;
  float deliveryClearance = 6.0f;  // room past a spot to get out of its lane
  float brakeDistance = 4.0f;  // braking costs delivery time: only when there is no way round
  float commandInterval = 0.2f;
  float lookInterval = 0.05f;
  float urgentDistance = 12.0f;
  float laneChangeCost = 3.0f;
  float deliveryValue = 40.0f;
  float coinValue = 4.0f;
  float heartValue = 12.0f;

  static constexpr double LoginWaitLimitSeconds = 30;
  static constexpr double ScreenWaitSeconds = 3;
  static constexpr double TapFrames = 2;  // from the tap to its release (InputSystem::Tap)
  // Unscaled, so that a paused game's screens are used too.
  double screenSince = -1;
  GameState screenState = GameState::None;
  double loginWaitSince = -1;  // real time
  bool loginWaitOver = false;
  double lastCommandAt = -1000;
  struct LastLook {
    double at = -1000;
    Lane lane = Lane::None;
    float z = 0;
    float danger = 0;  // in that lane
  } lastLook;
  int dangerMask = 0;
  int pickupMask = 0;
};

}  // namespace Zolta
