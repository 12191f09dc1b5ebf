/*
 * Stateless helpers for numbers, vectors and rotations; the one value carried between calls is the
 * velocity that a SmoothDamp caller passes by reference. Angles come in and go out in degrees and
 * become radians only inside. Euler composes a rotation, while EulerAngles and Yaw take it apart
 * through the same matrix helpers, so that their yaw agrees. Degenerate input such as a
 * zero-length direction or equal interpolation ends gets a fixed answer where a division would
 * otherwise fail.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine::Math {

// The lower bound is applied last, so it wins when the bounds are crossed: Clamp(5, 10, 0) gives
// 10.
float Clamp(float value, float min, float max) { return std::max(min, std::min(max, value)); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
int Clamp(int value, int min, int max) { return std::max(min, std::min(max, value)); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

// Equal ends would divide by zero and answer 0. The ends may run downwards: InverseLerp(10, 0,
// 2.5) is -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float value) {
  return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

// Answers target itself once it is within reach, so repeated calls land on it exactly: from 2 to
// 10 by 3 goes 5, 8, 10. A negative maxDelta moves away from target.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 delta = target - current;
  float distance = glm::length(delta);
  // The zero test still matters when maxDistance is negative: the first test then fails and the
  // division below would be by zero.
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta / distance * maxDistance;
}

// The tolerance is a millionth of the larger magnitude but at least 8e-6, so the floor rules up to
// magnitude 8; around 1000 it is about 0.001.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Game Programming Gems 4, ch. 1.10: an exponential approximation of a critically damped spring.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // Keeps the division below finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Stands in for exp(-x): at x = 1 it gives 1 / 2.715 = 0.368.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  float change = Clamp(current - target, -maxChange, maxChange);
  // The spring pulls towards a point at most maxChange away, which limits its speed. From 0 to 100
  // with maxSpeed 10 and smoothTime 0.5, that point is 5.
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the original target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    // The difference is zero by now, so the spring comes to rest; the test avoids 0 / 0 when no
    // time has passed.
    velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  float maxChange = maxSpeed * smoothTime;
  float length = glm::length(change);
  // Shortens the whole vector instead of clamping each axis, so the direction of travel is kept.
  if (length > maxChange) change = change / length * maxChange;
  Vector3 clampedTarget = current - change;
  Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = clampedTarget + (change + temp) * decay;
  // A positive dot product means the output lies beyond the target as seen from current.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = Vector3(0.0f);
  }
  return output;
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quaternion Euler(float x, float y, float z) {
  Quaternion qx = glm::angleAxis(glm::radians(x), Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(glm::radians(y), Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(glm::radians(z), Vector3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
// fmod keeps the sign, so -90 becomes 270. Results within 1e-4 of a full turn become 0, so tiny
// negative noise does not read as almost 360.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped >= 360.0f - 1e-4f ? 0.0f : wrapped;
}

// R = Ry * Rx * Rz: m[2][1] = -sin(x) (column 2, row 1 in GLM's column-major layout).
// cos(x) comes from the row that keeps it as a factor, so x stays exact near the poles and
// only a true gimbal lock folds z into y.
glm::mat3 RotationMatrix(const Quaternion& rotation) { return glm::mat3_cast(glm::normalize(rotation)); }
// Row 1 holds cos(x)sin(z) and cos(x)cos(z); their length is never negative, so pitch is read
// between -90 and 90 before wrapping.
float CosPitch(const glm::mat3& m) { return std::hypot(m[0][1], m[1][1]); }
// Written as a negated comparison so that NaN counts as locked too.
bool GimbalLocked(float cosX) { return !(cosX > 1e-6f); }

// Radians; in a gimbal lock z is folded into y.
float YawOf(const glm::mat3& m, float cosX) {
  return GimbalLocked(cosX) ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
}
}  // namespace

// The angles may differ from those given to Euler while the rotation is the same: Euler(100, 0, 0)
// reads back as about (80, 180, 180).
Vector3 EulerAngles(const Quaternion& rotation) {
  glm::mat3 m = RotationMatrix(rotation);
  float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
  float cosX = CosPitch(m);
  float x = std::atan2(sinX, cosX);
  float y = YawOf(m, cosX);
  float z = GimbalLocked(cosX) ? 0.0f : std::atan2(m[0][1], m[1][1]);
  return Vector3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

float Yaw(const Quaternion& rotation) {
  glm::mat3 m = RotationMatrix(rotation);
  return Wrap360(glm::degrees(YawOf(m, CosPitch(m))));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (glm::length(f) == 0.0f) return Quaternion(1, 0, 0, 0);
  Vector3 r = glm::cross(up, f);
  // With up parallel to forward the cross product vanishes, so +x takes the place of up.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(1, 0, 0), f);
  r = glm::normalize(r);
  // Recomputed from the other two axes, so the up passed in need not be perpendicular to forward.
  Vector3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from pushing
  // acos out of its domain.
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

Vector3 Forward(const Quaternion& rotation) { return rotation * Vector3(0, 0, 1); }
Vector3 Right(const Quaternion& rotation) { return rotation * Vector3(1, 0, 0); }
Vector3 Up(const Quaternion& rotation) { return rotation * Vector3(0, 1, 0); }

Vector2 Normalized(const Vector2& v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : Vector2(0.0f);
}

Vector3 Normalized(const Vector3& v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : Vector3(0.0f);
}

}  // namespace Engine::Math
