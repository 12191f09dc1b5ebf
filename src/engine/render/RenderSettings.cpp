#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace Engine {

RenderSettings& RenderSettings::Current() {
  static RenderSettings settings;
  return settings;
}

void RenderSettings::Reset() {
  RenderSettings& current = Current();
  std::vector<Vector4> values = std::move(current.globalValues);
  std::fill(values.begin(), values.end(), Vector4(0.0f));
  current = RenderSettings();
  current.globalValues = std::move(values);
}

}  // namespace Engine
