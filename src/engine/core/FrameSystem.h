#pragma once
// An engine module that takes part in the frame (input, physics, rendering, audio, net).

namespace Engine {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // Input events and input-script entries, before the fixed steps.
  virtual void ProcessInput() {}
  // One physics step of exactly dt, after every FixedUpdate of that step.
  virtual void PhysicsStep(float) {}
  // After LateUpdate.
  virtual void Render() {}
  // The active scene's objects are gone; the next scene is about to load.
  virtual void SceneUnloaded() {}
};

}  // namespace Engine
