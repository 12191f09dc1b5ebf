#pragma once
// A short authored animation: tracks of keyframes, each driving one property of the
// animated object, sampled linearly between keys (held before the first and after the last).
//   {"name": "throb", "loop": false, "tracks": [
//     {"property": "Scale", "keys": [{"time": 0, "value": 1}, {"time": 0.15, "value": 1.3}, ...]},
//     {"property": "Color", "keys": [{"time": 0, "color": [1, 0, 0, 1]}, ...]}]}
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Reflect.h"

namespace Engine {

// Scale: uniform local scale. Alpha: the object's canvas group, else its graphic's colour.
// Color: the graphic's colour. FillAmount: the image's. VisibleCharacters: the label's.
enum class AnimatedProperty : int32_t { Scale, Alpha, Color, FillAmount, VisibleCharacters };

struct AnimationKey {
  float time = 0;
  float value = 0;
  Color color;
  template <class V>
  void Reflect(V& v) {
    v("time", time);
    v("value", value);
    v("color", color);
  }
};

struct AnimationTrack {
  AnimatedProperty property = AnimatedProperty::Scale;
  std::vector<AnimationKey> keys;
  template <class V>
  void Reflect(V& v) {
    v("property", property);
    v("keys", keys);
  }
  // The key values at time (value and colour interpolated alike); keys sorted by time.
  AnimationKey Sample(float time) const;
};

struct AnimationClip {
  std::string name;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("loop", loop);
    v("tracks", tracks);
  }
  // The time of the last key of any track.
  float Duration() const;
};

}  // namespace Engine

ENGINE_ENUM(Engine::AnimatedProperty, {"Scale", 0}, {"Alpha", 1}, {"Color", 2}, {"FillAmount", 3},
            {"VisibleCharacters", 4});
