#pragma once
// The math the game uses, over GLM. World frame: x right, y up, z forward; Euler angles in
// degrees, applied z, then x, then y (yaw about +y turns +z towards +x).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Math {

inline constexpr float Epsilon = 1e-5f;

float Clamp(float value, float min, float max);
float Clamp01(float value);
int Clamp(int value, int min, int max);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
bool Approximately(float a, float b);
float Sign(float value);  // 1 for zero and above, as the game expects

// Critically damped spring towards target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = 1e30f);

Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
// Euler angles in degrees in [0, 360), the inverse of Euler().
Vector3 EulerAngles(const Quaternion& rotation);
// EulerAngles(rotation).y to the last bit, without the work of the other two angles.
float Yaw(const Quaternion& rotation);
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
float Angle(const Quaternion& a, const Quaternion& b);  // degrees

Vector3 Forward(const Quaternion& rotation);
Vector3 Right(const Quaternion& rotation);
Vector3 Up(const Quaternion& rotation);

Vector2 Normalized(const Vector2& v);  // a zero vector stays zero
Vector3 Normalized(const Vector3& v);

}  // namespace Math
}  // namespace Engine
