#include "vehicles/Autopilot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"
#include "vehicles/Heart.h"
#include "vehicles/InputReader.h"
#include "vehicles/Player.h"
#include "vehicles/SwipeLaneInput.h"

namespace Zolta {
namespace {

// A box a little narrower than a lane, at the height of what stands on the road.
constexpr Engine::Vector3 ProbeHalfExtents{0.55f, 0.35f, 0.4f};
constexpr float ProbeHeight = 0.5f;
constexpr float ProbeStartAhead = 1.2f;
constexpr float SideReach = 4.0f;  // how far behind and ahead a lane must be clear to move into it

int LaneIndex(Lane lane) {
  for (size_t i = 0; i < Autopilot::Lanes.size(); ++i)
    if (Autopilot::Lanes[i] == lane) return static_cast<int>(i);
  return 2;  // a vehicle in no lane drives in Right
}

}  // namespace

void Autopilot::Awake() {
  SetEnabled(Engaged);
  dangerMask = Engine::LayerMask::GetMask({"Traffic", "Obstacle"});
  deliveryMask = Engine::LayerMask::GetMask({"Delivery"});
  pickupMask = Engine::LayerMask::GetMask({"Pickup"});
}

void Autopilot::Update() {
  GameStateMachine* machine = GameStateMachine::Instance.Get();
  if (!machine) return;
  if (machine->GetCurrentState() == GameState::PreGame) StartRunWhenReady();
  else if (machine->GetCurrentState() == GameState::Gameplay) Drive();
}

void Autopilot::StartRunWhenReady() {
  double now = Engine::Time::SinceStart();
  if (preGameSince < 0) preGameSince = now;
  if (now - preGameSince + 1e-6 < startDelay) return;
  preGameSince = -1;
  GameStateMachine::Instance->ChangeGameState(GameState::Gameplay);
}

Autopilot::LaneView Autopilot::Look(Lane lane, const Engine::Vector3& from, bool lookBeside) const {
  const Registry* registry = GameManager::Instance ? GameManager::Instance->GetRegistry() : nullptr;
  float width = registry ? registry->LaneWidth() : 1.5f;
  Engine::Vector3 origin(LaneOffset(lane, width), ProbeHeight, from.z + ProbeStartAhead);
  Engine::Vector3 forward(0, 0, 1);
  LaneView view{lookAhead, 0, SideReach};
  Engine::RaycastHit hit;
  if (Engine::Physics::BoxCast(origin, ProbeHalfExtents, forward, hit, {1, 0, 0, 0}, lookAhead, dangerMask))
    view.danger = hit.distance;
  if (Engine::Physics::BoxCast(origin, ProbeHalfExtents, forward, hit, {1, 0, 0, 0}, view.danger, deliveryMask))
    view.reward += deliveryValue * (1.0f - hit.distance / lookAhead * 0.5f);
  if (Engine::Physics::BoxCast(origin, ProbeHalfExtents, forward, hit, {1, 0, 0, 0}, view.danger, pickupMask)) {
    bool heart = hit.collider && hit.collider->gameObject().GetComponent<Heart>();
    view.reward += (heart ? heartValue : coinValue) * (1.0f - hit.distance / lookAhead * 0.5f);
  }
  Engine::Vector3 beside(origin.x, ProbeHeight, from.z - SideReach);
  if (lookBeside &&
      Engine::Physics::BoxCast(beside, ProbeHalfExtents, forward, hit, {1, 0, 0, 0}, 2 * SideReach, dangerMask))
    view.sideDanger = std::fabs(hit.distance - SideReach);
  return view;
}

Lane Autopilot::ChooseLane(Lane current, const std::array<LaneView, 4>& views) const {
  int from = LaneIndex(current);
  int best = from;
  float bestScore = -1e9f;
  for (int i = 0; i < static_cast<int>(Lanes.size()); ++i) {
    // Lanes on the way must be passable beside the player.
    int step = i > from ? 1 : -1;
    bool blocked = false;
    for (int j = from + step; i != from && j != i + step; j += step)
      if (views[j].sideDanger < SideReach || views[j].danger < 2.0f) blocked = true;
    if (blocked) continue;
    float score = views[i].danger + views[i].reward - laneChangeCost * static_cast<float>(std::abs(i - from));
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
  // Box casts are most of a frame's cost: none while no command could be given.
  if (!lanes || player->IsDead() || !CommandDue()) return;
  Engine::Vector3 position = player->MyTransform().Position();
  Lane current = lanes->GetLane();
  std::array<LaneView, 4> views;
  // Only lanes to pass through must be clear beside the player, never the one it is in.
  for (size_t i = 0; i < Lanes.size(); ++i) views[i] = Look(Lanes[i], position, Lanes[i] != current);
  Command(current, ChooseLane(current, views), views[LaneIndex(current)].danger);
}

bool Autopilot::CommandDue() const { return Engine::Time::SinceStart() - lastCommandAt >= commandInterval; }

void Autopilot::Command(Lane current, Lane target, float danger) {
  double now = Engine::Time::SinceStart();
  if (target != current) {
    lastCommandAt = now;
    if (LaneIndex(target) < LaneIndex(current)) InputReader::OnMoveLeft.Raise();
    else InputReader::OnMoveRight.Raise();
  } else if (danger < brakeDistance) {
    lastCommandAt = now;
    InputReader::OnMoveDown.Raise();
  }
}

}  // namespace Zolta
