/*
 * Converts points between world, viewport and screen, and builds the GL matrices afresh from the
 * transform and the lens fields on each call. Projecting goes through the matrices, but the way
 * back is worked out directly from field of view and aspect, so a change to the projection must be
 * made in both. Enabling a camera puts it in the live list that Main searches.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/LiveList.h"

namespace Engine {

Camera* Camera::Main() {
  for (Camera* camera : LiveList<Camera>::All())
    if (camera->main) return camera;
  return nullptr;
}

Matrix4 Camera::ViewMatrix() const {
  const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), transform().Position()) * glm::mat4_cast(transform().Rotation());
  // The one handedness change: the engine's eye space looks along +z, GL's along -z.
  return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const { return glm::perspective(glm::radians(fieldOfView), aspect, near, far); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1.0f);
  const float depth = glm::dot(world - transform().Position(), transform().Forward());
  // In the camera's own plane w is 0 and the division has no answer, so the point reads as the
  // centre of the picture.
  if (std::fabs(clip.w) < Math::Epsilon) return Vector3(0.5f, 0.5f, depth);
  return Vector3(clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, depth);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // Half the picture's height at that depth: with 60 degrees and z = 10 it is about 5.77, and an
  // aspect of 0.5625 makes the half-width about 3.25.
  const float halfHeight = viewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
  const Vector3 eye((viewport.x * 2.0f - 1.0f) * halfHeight * aspect, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z);
  return transform().Position() + transform().Rotation() * eye;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const {
  const Vector3 viewport = WorldToViewportPoint(world);
  return Vector3(viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen, const Vector2& screenSize) const {
  return ViewportToWorldPoint(Vector3(screen.x / screenSize.x, screen.y / screenSize.y, screen.z));
}

void Camera::OnEnable() { LiveList<Camera>::Add(this); }
void Camera::OnDisable() { LiveList<Camera>::Remove(this); }

}  // namespace Engine
