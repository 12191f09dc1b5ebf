#pragma once
// Frame time of the current Runtime. Inside FixedUpdate, DeltaTime is the fixed step and
// Time the fixed-step clock, as physics code expects.

namespace Engine {

struct TimeState {
  double time = 0;           // scaled seconds since start
  double fixedTime = 0;      // scaled seconds of fixed steps done
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  unsigned long frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float value);
  static unsigned long FrameCount();
  static double SinceStart();  // scaled game time, "Time.time"
  static double UnscaledSinceStart();
  static double RealtimeSinceStartup();  // wall clock
};

}  // namespace Engine
