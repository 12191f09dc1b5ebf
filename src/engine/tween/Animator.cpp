/*
 * Looks up a clip by the hash of its name, then each Update advances one clock and writes every
 * track's sampled value onto the object's components. SetTrigger sets the playing clip and the
 * clock; Update clears playing at the end, while last stays for CurrentClip. Both are pointers
 * into the clip lists, so they hold only while those lists keep their elements in place.
 */
#include "engine/tween/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {
// CurrentClip returns a reference, so the empty name needs storage that outlives the call.
const std::string NoClip;
}

int32_t Animator::StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    // The cast keeps bytes above 127 from being sign-extended, which would make the hash depend on
    // whether char is signed.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

const AnimationClip* Animator::Find(int32_t hash) const {
  // The component's own clips are searched first, so one of them hides a clip of the same name in
  // the set.
  for (const AnimationClip& clip : clips)
    if (StringToHash(clip.name) == hash) return &clip;
  if (set)
    for (const AnimationClip& clip : set->clips)
      if (StringToHash(clip.name) == hash) return &clip;
  return nullptr;
}

void Animator::SetTrigger(int32_t hash) {
  const AnimationClip* clip = Find(hash);
  if (!clip) {
    Log::Warning("Animator on \"" + gameObject().Path() + "\": no clip for trigger hash " + std::to_string(hash), this);
    return;
  }
  playing = last = clip;
  time = 0;
  // Applies the opening values at once, so the object doesn't wait for the next Update to show
  // them.
  for (const AnimationTrack& track : clip->tracks) Apply(track, 0);
}

const std::string& Animator::CurrentClip() const { return last ? last->name : NoClip; }

void Animator::Start() {
  if (!entry.empty()) SetTrigger(StringToHash(entry));
}

void Animator::Update() {
  if (!playing) return;
  time += Time::DeltaTime();
  float duration = playing->Duration();
  bool ended = time >= duration;
  // Keeps the overshoot when looping: with a duration of 0.5, a time of 0.6 becomes 0.1. A looping
  // clip of zero duration is excluded and simply ends, since fmod by zero gives no usable time.
  if (ended && playing->loop && duration > 0) {
    time = std::fmod(time, duration);
    ended = false;
  }
  // An ending clip is sampled at exactly its duration, so the held values don't depend on how far
  // the frame overshot.
  for (const AnimationTrack& track : playing->tracks) Apply(track, ended ? duration : time);
  if (ended) playing = nullptr;
}

void Animator::Apply(const AnimationTrack& track, float at) {
  AnimationKey key = track.Sample(at);
  GameObject& object = gameObject();
  Graphic* graphic = object.GetComponent<Graphic>();
  switch (track.property) {
    case AnimatedProperty::Scale: transform().SetLocalScale(Vector3(key.value)); break;
    case AnimatedProperty::Alpha:
      // A canvas group takes precedence; the graphic's own alpha is touched only without one.
      if (CanvasGroup* group = object.GetComponent<CanvasGroup>()) group->alpha = key.value;
      else if (graphic) graphic->color.a = key.value;
      break;
    case AnimatedProperty::Color:
      if (graphic) graphic->color = key.color;
      break;
    case AnimatedProperty::FillAmount:
      if (Image* image = object.GetComponent<Image>()) image->SetFillAmount(key.value);
      break;
    case AnimatedProperty::VisibleCharacters:
      // Floors, so a character appears only once its full count is reached: 3.9 shows 3.
      if (Text* text = object.GetComponent<Text>()) text->maxVisibleCharacters = static_cast<int32_t>(std::floor(key.value));
      break;
  }
}

}  // namespace Engine
