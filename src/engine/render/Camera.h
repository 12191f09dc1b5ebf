#pragma once
// A perspective camera looking along its transform's +z, with y up, in the left-handed world
// frame. Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right, with
// z the distance along the camera's forward axis.
#include "engine/core/Component.h"

namespace Engine {

class Camera : public Behaviour {
  ENGINE_COMPONENT(Camera, "Engine.Camera")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("fieldOfView", fieldOfView);
    v("near", near);
    v("far", far);
    v("clearColor", clearColor);
    v("main", main);
  }

  // The first live camera with main set, or null.
  static Camera* Main();

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  // Pixels from the bottom left of a screen of screenSize pixels; z as in the viewport.
  Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen, const Vector2& screenSize) const;

  // For the GL backend: the view matrix maps the world into GL's right-handed eye space
  // (looking along -z), so the projection is the usual GL one onto clip space [-1, 1]. The
  // mirror keeps the picture: front faces still wind clockwise on screen (glFrontFace(GL_CW)).
  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix() const;

  float fieldOfView = 60.0f;  // vertical, degrees
  float near = 0.3f;
  float far = 1000.0f;
  Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  bool main = false;
  // Width over height of the picture; the screen's, set by whoever owns the screen.
  float aspect = 1080.0f / 1920.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
