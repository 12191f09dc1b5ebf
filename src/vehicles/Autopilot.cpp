/*
 * Plays the game in the player's place: in gameplay it steers, in other states it gets past the
 * screen by tapping. Steering casts boxes down the lanes, scores each lane by its free distance
 * and rewards less the cost of changing, and raises the input reader's move events. Casts are held
 * back until a command may be given and a fresh look is due. The screen side waits for a login and
 * a start delay, taps the default button, and can start the run itself if no button is offered.
 */
#include "vehicles/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"
#include "flow/PlatformLogin.h"
#include "pickups/Heart.h"
#include "vehicles/InputReader.h"
#include "vehicles/Player.h"
#include "vehicles/SwipeLaneInput.h"
#include "vehicles/VehicleMover.h"
#include "world/DeliverySpot.h"

namespace Zolta {
namespace {

// A box a little narrower than a lane, at the height of what stands on the road.
constexpr Engine::Vector3 ProbeHalfExtents{0.55f, 0.35f, 0.4f};
constexpr float ProbeHeight = 0.5f;
// Cast distances count from this point ahead of the player, so NextGoal takes it off the distance
// to a delivery spot as well; the two can then be compared.
constexpr float ProbeStartAhead = 1.2f;

float LaneWidth() {
  const Registry* registry = GameManager::Instance ? GameManager::Instance->GetRegistry() : nullptr;
  return registry ? registry->LaneWidth() : 1.5f;
}

// The size of the speed without its direction; 0 for a missing mover. Callers apply the sign
// themselves.
float ForwardSpeed(const VehicleMover* mover) {
  if (!mover) return 0;
  return mover->Speed() * mover->Throttle() * mover->ThrottleMultiplier() * mover->LevelSpeedMultiplier();
}

int LaneIndex(Lane lane) {
  for (size_t i = 0; i < Autopilot::Lanes.size(); ++i)
    if (Autopilot::Lanes[i] == lane) return static_cast<int>(i);
  return 2;  // a vehicle in no lane drives in Right
}

}  // namespace

void Autopilot::Awake() {
  // When not engaged, the component is off and its Update does not run.
  SetEnabled(Engaged);
  dangerMask = Engine::LayerMask::GetMask({"Traffic", "Obstacle"});
  pickupMask = Engine::LayerMask::GetMask({"Pickup"});
}

void Autopilot::Update() {
  GameStateMachine* machine = GameStateMachine::Instance.Get();
  const GameState state = machine ? machine->GetCurrentState() : GameState::None;
  if (state != screenState) {
    screenState = state;
    // Marks the clock as not started, so every new state gets its full startDelay.
    screenSince = -1;
  }
  if (state == GameState::Gameplay) Drive();
  else UseScreen(state);
}

void Autopilot::UseScreen(GameState state) {
  // Returning before the clock is started keeps the login time from counting toward startDelay.
  if (WaitingForLogin()) return;
  const double now = Engine::Time::UnscaledSinceStart();
  if (screenSince < 0) screenSince = now;
  // The small addition keeps a rounding error from costing one more frame at the limit.
  const double waited = now - screenSince + 1e-6;
  // A tap's touch begins in the next frame and ends in the one after: the finger goes down
  // that early, so the screen answers in the frame in which startDelay is over.
  if (waited + TapFrames * Engine::Time::UnscaledDeltaTime() < startDelay) return;
  Engine::UiSystem* ui = Engine::UiSystem::Current();
  Engine::Button* button = ui ? ui->DefaultButton() : nullptr;
  if (!button) {
    if (state == GameState::IntroCutscene) TapConversation(now);
    else if (waited >= startDelay) StartWithoutScreen(state, waited - startDelay);
    return;
  }
  // By name: the path would take the heap in a running level.
  Engine::Log::Format(Engine::LogLevel::Info, button, "Autopilot: taps \"{}\"", button->gameObject().Name());
  ui->TapOnScreen(button->gameObject());
  // The screen needs a moment to answer before the next look.
  screenSince = now;
}

void Autopilot::TapConversation(double now) {
  Engine::InputSystem* input = Engine::InputSystem::Current();
  if (!input) return;
  const Engine::ScreenMetrics& screen = input->GetScreen();
  input->Tap({static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2});
  screenSince = now;
}

// Here waited is the time past startDelay. If the UI has a default button that it does not offer
// yet, the start is held back until ScreenWaitSeconds; with no such button the run starts at once.
void Autopilot::StartWithoutScreen(GameState state, double waited) {
  if (state != GameState::PreGame) return;
  Engine::UiSystem* ui = Engine::UiSystem::Current();
  if (ui && ui->HasDefaultButton() && waited < ScreenWaitSeconds) return;
  if (waited >= ScreenWaitSeconds)
    Engine::Log::Format(Engine::LogLevel::Warning, this,
                        "Autopilot: the start screen's default button took no tap in {} s; starting the run without it",
                        ScreenWaitSeconds);
  // Used without a null check because PreGame can only have been read from an existing machine in
  // the same Update.
  GameStateMachine::Instance->ChangeGameState(GameState::Gameplay);
}

bool Autopilot::WaitingForLogin() {
  if (loginWaitOver || !PlatformLogin::UnderWay()) return false;
  const double now = Engine::Time::RealtimeSinceStartup();
  if (loginWaitSince < 0) {
    loginWaitSince = now;
    Engine::Log::Info("Autopilot: waiting for the login to end", this);
  }
  if (now - loginWaitSince < LoginWaitLimitSeconds) return true;
  // Once the limit is reached this stays set, so later calls return at once and the warning is
  // logged a single time.
  loginWaitOver = true;
  Engine::Log::Format(Engine::LogLevel::Warning, this,
                      "Autopilot: the login has not ended in {} s; starting the run without it", LoginWaitLimitSeconds);
  return false;
}

bool Autopilot::Sweep(const Engine::Vector3& origin, float distance, int layerMask, Engine::RaycastHit& hit) {
  return Engine::Physics::BoxCast(origin, ProbeHalfExtents, {0, 0, 1}, hit, {1, 0, 0, 0}, distance, layerMask);
}

// An empty goal means no spot ahead or one beyond deliveryLookAhead. The distance can be slightly
// negative when the spot is nearer than ProbeStartAhead.
Autopilot::Goal Autopilot::NextGoal(Player& player) const {
  const float z = player.MyTransform().Position().z;
  const DeliverySpot* spot = DeliverySpot::NextAhead(z);
  if (!spot) return {};
  float distance = spot->transform().Position().z - z - ProbeStartAhead;
  if (distance > deliveryLookAhead) return {};
  return {spot, distance, ForwardSpeed(player.GetVehicleMover())};
}

// How far the player drives before reaching what was hit. With a hit at 30 and the player at speed
// 20, a vehicle going the same way at 10 gives 30 * 20 / 10 = 60, and an oncoming one at 10 gives
// 30 * 20 / 30 = 20. Something without a mover counts as standing still.
float Autopilot::DistanceToMeet(const Engine::RaycastHit& hit, float playerSpeed) {
  const VehicleMover* other = hit.collider ? hit.collider->gameObject().GetComponent<VehicleMover>() : nullptr;
  const float closing = playerSpeed - (other ? ForwardSpeed(other) * static_cast<float>(other->Direction()) : 0.0f);
  // The gap does not shrink, so the two never meet at these speeds.
  if (closing <= 0) return std::numeric_limits<float>::infinity();
  return hit.distance * playerSpeed / closing;
}

float Autopilot::GoalReward(const Goal& goal, Lane lane, float room, float laneWidth) const {
  if (!goal.spot || !goal.spot->CoversLane(lane, laneWidth)) return 0;
  // The spot must be reached with deliveryClearance to spare before the danger, or it is worth
  // nothing.
  if (goal.distance + deliveryClearance > room) return 0;
  // Full value at distance 0, falling evenly to half at deliveryLookAhead.
  return deliveryValue * (1.0f - goal.distance / deliveryLookAhead * 0.5f);
}

// The side check comes first because a lane blocked beside the player needs no further casts. The
// order of the later casts matters too: the danger found ahead limits both the delivery reward and
// the pickup search.
Autopilot::LaneView Autopilot::Look(Lane lane, const Engine::Vector3& from, bool lookBeside, const Goal& goal) const {
  const float width = LaneWidth();
  Engine::Vector3 origin(LaneOffset(lane, width), ProbeHeight, from.z + ProbeStartAhead);
  LaneView view{lookAhead, 0, SideReach};
  Engine::RaycastHit hit;
  if (lookBeside) {
    // The cast starts SideReach behind the player, so a hit after exactly SideReach is level with
    // the player and gives 0; hits in front and behind both count by their distance from there.
    if (Sweep({origin.x, ProbeHeight, from.z - SideReach}, 2 * SideReach, dangerMask, hit))
      view.sideDanger = std::fabs(hit.distance - SideReach);
    if (!Passable(view)) return view;
  }
  // Danger beyond the casts' reach is unknown and counts as none.
  float room = std::numeric_limits<float>::infinity();
  if (Sweep(origin, lookAhead, dangerMask, hit)) {
    room = DistanceToMeet(hit, goal.playerSpeed);
    // An oncoming vehicle brings the danger closer than its present distance, but one driving away
    // earns no extra room.
    view.danger = std::min(hit.distance, room);
    // Oncoming traffic is met before hit.distance and so sets no brakeGap.
    if (room >= hit.distance) view.brakeGap = hit.distance;
  }
  // What cannot be driven through is only worth knowing about in the player's own lane.
  if (lookBeside && !Passable(view)) return view;
  view.reward += GoalReward(goal, lane, room, width);
  // Reaches only as far as the danger, so a pickup behind an obstacle does not attract the player.
  if (Sweep(origin, view.danger, pickupMask, hit)) {
    bool heart = hit.collider && hit.collider->gameObject().GetComponent<Heart>();
    // A pickup halfway along lookAhead counts for 1 - 0.5 * 0.5 = 0.75 of its value.
    view.reward += (heart ? heartValue : coinValue) * (1.0f - hit.distance / lookAhead * 0.5f);
  }
  return view;
}

void Autopilot::LookAround(int from, const Engine::Vector3& position, const Goal& goal,
                           std::array<LaneView, 4>& views) const {
  constexpr LaneView Unlooked{0, 0, 0};
  views.fill(Unlooked);
  const int count = static_cast<int>(Lanes.size());
  views[static_cast<size_t>(from)] = Look(Lanes[static_cast<size_t>(from)], position, false, goal);
  for (int step : {-1, 1}) {
    for (int j = from + step; j >= 0 && j < count; j += step) {
      LaneView& view = views[static_cast<size_t>(j)];
      view = Look(Lanes[static_cast<size_t>(j)], position, true, goal);
      // Lanes beyond a blocked one cannot be reached, so they stay unlooked and save their casts;
      // ChooseLane rejects them because the blocked lane is on the way.
      if (!Passable(view)) break;
    }
  }
}

Lane Autopilot::ChooseLane(Lane current, const std::array<LaneView, 4>& views) const {
  int from = LaneIndex(current);
  // The player's own lane is not tested for passability, so there is a choice even when both sides
  // are blocked.
  int best = from;
  float bestScore = -1e9f;
  for (int i = 0; i < static_cast<int>(Lanes.size()); ++i) {
    // Lanes on the way must be passable beside the player.
    int step = i > from ? 1 : -1;
    bool blocked = false;
    for (int j = from + step; i != from && j != i + step; j += step)
      if (!Passable(views[j])) blocked = true;
    if (blocked) continue;
    // If laneChangeCost were 3, a lane two over would have to offer more than 6 extra in danger
    // distance and rewards to win over staying.
    float score = views[i].danger + views[i].reward - laneChangeCost * static_cast<float>(std::abs(i - from));
    // The margin ignores tiny differences; in a near tie the lane with the lower index wins.
    if (score > bestScore + 0.01f) {
      bestScore = score;
      best = i;
    }
  }
  return Lanes[best];
}

void Autopilot::Drive() {
  Player* player = Player::Instance.Get();
  SwipeLaneInput* lanes = player ? player->GetComponent<SwipeLaneInput>() : nullptr;
  // No casts while no command could be given.
  if (!lanes || player->IsDead() || !CommandDue()) return;
  Engine::Vector3 position = player->MyTransform().Position();
  Lane current = lanes->GetLane();
  if (!LookDue(current, position.z)) return;
  const int from = LaneIndex(current);
  std::array<LaneView, 4> views;
  LookAround(from, position, NextGoal(*player), views);
  // Remembered even if no command follows, so that LookDue can space out the casts.
  RememberLook(current, position.z, views[static_cast<size_t>(from)].danger);
  Command(current, ChooseLane(current, views), views[static_cast<size_t>(from)].brakeGap);
}

bool Autopilot::CommandDue() const { return Engine::Time::SinceStart() - lastCommandAt >= commandInterval; }

bool Autopilot::LookDue(Lane current, float z) const {
  if (current != lastLook.lane) return true;
  // Estimates what is left of the free distance from the player's own travel: 30 seen at z 100
  // leaves 18 at z 112. Below urgentDistance it looks again without waiting for lookInterval.
  if (lastLook.danger - (z - lastLook.z) < urgentDistance) return true;
  return Engine::Time::SinceStart() - lastLook.at + 1e-6 >= lookInterval;
}

void Autopilot::RememberLook(Lane current, float z, float danger) {
  lastLook = {Engine::Time::SinceStart(), current, z, danger};
}

// Raises one move per call, so a target two lanes away takes two commands, with a new look in
// between. Braking is considered only when staying in lane. If neither applies, lastCommandAt is
// untouched and the next command need not wait.
void Autopilot::Command(Lane current, Lane target, float brakeGap) {
  double now = Engine::Time::SinceStart();
  if (target != current) {
    lastCommandAt = now;
    if (LaneIndex(target) < LaneIndex(current)) InputReader::OnMoveLeft.Raise();
    else InputReader::OnMoveRight.Raise();
  } else if (brakeGap < brakeDistance) {
    lastCommandAt = now;
    InputReader::OnMoveDown.Raise();
  }
}

}  // namespace Zolta
