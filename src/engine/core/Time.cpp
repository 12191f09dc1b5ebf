/*
 * Answers time queries from the current Runtime, so a Runtime must exist before any call.
 * DeltaTime and SinceStart switch to the fixed-step values while inFixedStep is set; the others
 * take no notice of the phase.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace Engine {

float Time::DeltaTime() {
  const TimeState& c = Runtime::Current().Clock();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return Runtime::Current().Clock().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Runtime::Current().Clock().fixedDeltaTime; }
float Time::TimeScale() { return Runtime::Current().Clock().timeScale; }
// A negative scale is stored as 0, so game time can be halted but not set to run backwards.
void Time::SetTimeScale(float value) { Runtime::Current().Clock().timeScale = value < 0 ? 0 : value; }
unsigned long Time::FrameCount() { return Runtime::Current().Clock().frameCount; }
double Time::SinceStart() {
  const TimeState& c = Runtime::Current().Clock();
  return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::UnscaledSinceStart() { return Runtime::Current().Clock().unscaledTime; }
double Time::RealtimeSinceStartup() { return Runtime::Current().WallSeconds(); }

}  // namespace Engine
