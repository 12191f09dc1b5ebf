/*
 * Turns static game events and direct calls into one-shot sounds on a shared row of channels.
 * Awake claims the single instance, seeds the random stream and prepares the clips before it
 * subscribes, so no response runs on a half-set player. The sound responses end in PlayClip, which
 * draws a clip, asks NextChannel where to play it and starts it there. A change of game state goes
 * to the channels instead.
 */
#include "fx/SFXPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"
#include "fx/GamePauseAudio.h"
#include "fx/OutputClock.h"
#include "geometry/RampTrigger.h"
#include "pickups/Pickup.h"
#include "vehicles/SwipeLaneInput.h"
#include "world/DeliverySpot.h"

namespace Zolta {

// The one list of event and handler pairs, walked by Awake to subscribe and by OnDestroy to
// unsubscribe. An event added here is covered in both; the events are static and outlive this
// object.
template <class Fn>
void SFXPlayer::ForEachSubscription(Fn fn) {
  using Self = SFXPlayer;
  fn(Pickup::OnPickupItem, Engine::Delegate<PickupType, Engine::Vector3>::Member<&Self::PickupItemResponse>(this));
  fn(SwipeLaneInput::OnMove, Engine::Delegate<>::Member<&Self::MoveResponse>(this));
  fn(DeliverySpot::OnMakeDelivery, Engine::Delegate<int>::Member<&Self::MakeDeliveryResponse>(this));
  fn(GameManager::OnCrossFinishLine, Engine::Delegate<>::Member<&Self::CrossFinishLineResponse>(this));
  fn(RampTrigger::OnJump, Engine::Delegate<VehicleMover&>::Member<&Self::JumpResponse>(this));
  fn(GameStateMachine::OnChangeState, Engine::Delegate<GameState>::Member<&Self::ChangeGameStateResponse>(this));
}

void SFXPlayer::Awake() {
  isInstance = Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "More than one sfx player found. Destroying self...");
  // A duplicate stops before subscribing, and the false flag keeps its OnDestroy from
  // unsubscribing.
  if (!isInstance) return;
  random.Seed(static_cast<uint64_t>(randomSeed));
  for (const auto& source : audioSources)
    if (Engine::AudioSource* s = source.Get()) s->dopplerLevel = 0;
  PrepareClips();
  ForEachSubscription([](auto& event, auto handler) { event.Subscribe(handler); });
}

void SFXPlayer::OnDestroy() {
  if (isInstance) ForEachSubscription([](auto& event, auto handler) { event.Unsubscribe(handler); });
}

// Decoded at load, so the first play of each clip in a run costs nothing new.
void SFXPlayer::PrepareClips() {
  Engine::AudioSystem* system = Engine::AudioSystem::Current();
  if (!system) return;
  for (const auto* set : {&clickSound, &collectSound, &jumpSound, &successSound, &swooshSound, &twinkleSound}) {
    if (!set->Get()) continue;
    for (const auto& clip : (*set)->clips)
      if (Engine::AudioClip* c = clip.Get()) system->Prepare(*c);
  }
}

Engine::AudioSource* SFXPlayer::NextChannel() const {
  Engine::AudioSource* first = nullptr;
  for (const auto& source : audioSources) {
    Engine::AudioSource* s = source.Get();
    if (!s) continue;
    // With the first two channels playing and the third idle, this returns the third. Null comes
    // back only when no channel is set.
    if (!s->IsPlaying()) return s;
    if (!first) first = s;
  }
  return first;
}

void SFXPlayer::PlayClip(const AudioClips* set) {
  if (!set) {
    Engine::Log::Warning("cannot play. null audio clip!", this);
    return;
  }
  if (set->clips.empty()) return;
  // The upper bound is exclusive: three clips give index 0, 1 or 2. The draw comes before the
  // channel check, so the stream advances even if nothing can play.
  Engine::AudioClip* clip = set->clips[static_cast<size_t>(random.Range(0, static_cast<int>(set->clips.size())))].Get();
  Engine::AudioSource* channel = NextChannel();
  if (!channel || !clip) return;
  channel->SetClip(clip);
  // Read at each play: a volume of 0.5 and a set volume of 0.8 give 0.4.
  channel->SetVolume(volume * set->volume);
  channel->loop = false;
  channel->Play();
  Engine::Log::Format(Engine::LogLevel::Verbose, this, "Sound {} on {} at {:.3f} s, output {:.6f} s", clip->Name(),
                      channel->gameObject().Name(), Engine::Time::RealtimeSinceStartup(), OutputClock());
}

void SFXPlayer::PickupItemResponse(PickupType type, Engine::Vector3) {
  if (type == PickupType::Coin || type == PickupType::Health) PlayCollectSound();
}

void SFXPlayer::ChangeGameStateResponse(GameState state) {
  for (const auto& source : audioSources)
    if (Engine::AudioSource* s = source.Get()) FollowGamePause(*s, state);
}

}  // namespace Zolta
