/*
 * Reads the length of spline 0 once in Awake, so later spline edits leave Length() as it was;
 * without a container it is 0.
 */
#include "geometry/SplineReader.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Zolta {

void SplineReader::Awake() {
  spline = GetComponent<Engine::SplineContainer>();
  const Engine::SplineContainer* container = spline.Get();
  length = container ? container->Length(0) : 0.0f;
  Engine::Log::Info(fmt::format("{} length: {}", gameObject().Name(), length), this);
}

}  // namespace Zolta
