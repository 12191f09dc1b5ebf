/*
 * Polls for the next delivery spot every frame, from the player's z, and turns the spot's x on the
 * road into an anchor across the screen. Awake has to find the image first, as Start and Update
 * work on it.
 */
#include "ui/hud/DeliveryMarkerUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "flow/GameManager.h"
#include "vehicles/Player.h"
#include "vehicles/VehicleMover.h"
#include "world/DeliverySpot.h"

namespace Zolta {

void DeliveryMarkerUI::Awake() {
  rectTransform = GetComponent<Engine::RectTransform>();
  image = GetComponent<Engine::Image>();
}

void DeliveryMarkerUI::Start() { SetSprite(defaultSprite.Get()); }

// Both anchors get the same x, so the marker moves without being stretched.
void DeliveryMarkerUI::SetAnchorX(float value) {
  if (Engine::RectTransform* rect = rectTransform.Get()) {
    rect->anchorMin.x = value;
    rect->anchorMax.x = value;
  }
}

void DeliveryMarkerUI::SetSprite(Engine::Sprite* value) {
  if (Engine::Image* marker = image.Get()) marker->sprite = value;
}

// With lanes 4 wide, x = 6 is 3 half lanes and gives 0.5 + 3/8 = 0.875, the middle of the last
// quarter; x = 4 gives 0.75, a line between lanes. laneWidth must not be 0.
float DeliveryMarkerUI::LaneAnchorX(float x, float laneWidth) {
  // In half lanes from the road's centre line: odd steps are lane centres, even ones the lines
  // between lanes, where a spot covering two lanes stands.
  const int outermost = LaneCount - 1;
  int halfLanes = static_cast<int>(std::lround(x / (0.5f * laneWidth)));
  // A spot beyond the road is shown at the outermost lane centre, 0.125 or 0.875.
  halfLanes = std::clamp(halfLanes, -outermost, outermost);
  return 0.5f + static_cast<float>(halfLanes) / (2.0f * LaneCount);
}

float DeliveryMarkerUI::LaneWidth() {
  GameManager* manager = GameManager::Instance.Get();
  Registry* registry = manager ? manager->GetRegistry() : nullptr;
  return registry ? registry->LaneWidth() : VehicleMover::FallbackLaneWidth;
}

void DeliveryMarkerUI::Update() {
  Player* player = Player::Instance.Get();
  DeliverySpot* spot = player ? DeliverySpot::NextAhead(player->MyTransform().Position().z) : nullptr;
  if (spot) SetAnchorX(LaneAnchorX(spot->transform().Position().x, LaneWidth()));
  // Only the image is switched off, so Update keeps running and can show it again.
  if (Engine::Image* marker = image.Get()) marker->SetEnabled(spot != nullptr);
}

}  // namespace Zolta
