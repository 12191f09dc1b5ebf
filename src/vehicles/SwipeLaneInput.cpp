/*
 * Turns the left, right and down events into a stored lane and throttle, which ApplyLane and
 * ApplyThrottle hand out in place of the values they are given. The handlers change these fields
 * at once, while Update only eases the throttle back, so a brake fades by itself.
 */
#include "vehicles/SwipeLaneInput.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "vehicles/InputReader.h"

namespace Zolta {

void SwipeLaneInput::Awake() {
  // Move up has no effect on lane or throttle, so it is not listened to.
  InputReader::OnMoveLeft.Subscribe<&SwipeLaneInput::MoveLeft>(this);
  InputReader::OnMoveRight.Subscribe<&SwipeLaneInput::MoveRight>(this);
  InputReader::OnMoveDown.Subscribe<&SwipeLaneInput::MoveDown>(this);
  // The throttle set before Awake becomes the cruising value; braking later lowers throttle alone.
  targetThrottle = throttle;
}

void SwipeLaneInput::OnDestroy() {
  InputReader::OnMoveLeft.Unsubscribe<&SwipeLaneInput::MoveLeft>(this);
  InputReader::OnMoveRight.Unsubscribe<&SwipeLaneInput::MoveRight>(this);
  InputReader::OnMoveDown.Unsubscribe<&SwipeLaneInput::MoveDown>(this);
}

void SwipeLaneInput::MoveLeft() {
  if (!IsLive()) return;
  int next = static_cast<int>(lane) - 1;
  if (next == 0) next = -1;  // the centre line is no lane
  lane = static_cast<Lane>(std::max(next, static_cast<int>(Lane::FarLeft)));
  OnMove.Raise();
}

void SwipeLaneInput::MoveRight() {
  if (!IsLive()) return;
  int next = lane == Lane::Left || lane == Lane::None ? 1 : static_cast<int>(lane) + 1;
  lane = static_cast<Lane>(std::min(next, static_cast<int>(Lane::FarRight)));
  OnMove.Raise();
}

void SwipeLaneInput::MoveDown() {
  if (!IsLive()) return;
  throttle = Engine::Math::Clamp(throttle - brakeAmount, minThrottle, 1.0f);
}

void SwipeLaneInput::Update() {
  // The rate is per second: with the defaults, a brake of 0.1 takes 0.1 / 0.01 = 10 seconds to
  // fade.
  throttle = Engine::Math::MoveTowards(throttle, targetThrottle, maxThrottleDelta * Engine::Time::DeltaTime());
}

}  // namespace Zolta
