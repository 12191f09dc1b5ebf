/*
 * Samples a track by finding the first key at or after the time and blending from the key before
 * it; a clip lasts as long as its longest track.
 */
#include "engine/tween/AnimationClip.h"

#include "engine/core/Math.h"

namespace Engine {
namespace {
Color Mix(const Color& a, const Color& b, float t) {
  return {Math::Lerp(a.r, b.r, t), Math::Lerp(a.g, b.g, t), Math::Lerp(a.b, b.b, t), Math::Lerp(a.a, b.a, t)};
}
}  // namespace

AnimationKey AnimationTrack::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front();
  for (size_t i = 1; i < keys.size(); ++i) {
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    // Two keys at one time make a jump: exactly at that time the earlier key applies, just after
    // it the later one.
    if (time > b.time) continue;
    float t = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0f;
    return {time, Math::Lerp(a.value, b.value, t), Mix(a.color, b.color, t)};
  }
  return keys.back();
}

float AnimationClip::Duration() const {
  float duration = 0;
  // Reads only each track's last key, so it relies on keys being sorted; tracks without keys count
  // as nothing.
  for (const AnimationTrack& track : tracks)
    if (!track.keys.empty()) duration = std::max(duration, track.keys.back().time);
  return duration;
}

}  // namespace Engine
