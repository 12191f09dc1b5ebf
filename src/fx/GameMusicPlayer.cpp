/*
 * Plays the music on the AudioSource of its own object, driven wholly by events: an answered call
 * and the start of the run each put in another clip, and state changes pause or resume the
 * channel. Without an AudioSource the handlers stay subscribed but do nothing.
 */
#include "fx/GameMusicPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"
#include "fx/GamePauseAudio.h"
#include "fx/OutputClock.h"
#include "story/CallInterface.h"

namespace Zolta {

// The single list of events for both Awake and OnDestroy, which keeps subscribing and
// unsubscribing in step.
template <class Fn>
void GameMusicPlayer::ForEachSubscription(Fn fn) {
  using Self = GameMusicPlayer;
  fn(CallInterface::OnAnswerCall, Engine::Delegate<>::Member<&Self::AnswerCallResponse>(this));
  fn(GameManager::OnStartGame, Engine::Delegate<>::Member<&Self::StartGameResponse>(this));
  fn(GameStateMachine::OnChangeState, Engine::Delegate<GameState>::Member<&Self::ChangeGameStateResponse>(this));
}

// The tunes are decoded with the scene, not in the frame the run starts in.
void GameMusicPlayer::Awake() {
  audioSource = GetComponent<Engine::AudioSource>();
  if (!audioSource) Engine::Log::Warning("GameMusicPlayer: no AudioSource on its object; no music plays", this);
  if (Engine::AudioSystem* system = Engine::AudioSystem::Current())
    for (Engine::AudioClip* tune : {tutorialAudio.Get(), gameAudio.Get()})
      if (tune) system->Prepare(*tune);
  ForEachSubscription([](auto& event, auto handler) { event.Subscribe(handler); });
}

void GameMusicPlayer::OnDestroy() {
  ForEachSubscription([](auto& event, auto handler) { event.Unsubscribe(handler); });
}

void GameMusicPlayer::Switch(Engine::AudioClip* clip) {
  Engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  source->SetClip(clip);
  source->Play();
  // Logs both clocks at the switch, so a recording of the output can be matched to this moment.
  Engine::Log::Format(Engine::LogLevel::Verbose, this, "Music {} at {:.3f} s, output {:.6f} s",
                      clip ? clip->Name().c_str() : "none", Engine::Time::RealtimeSinceStartup(), OutputClock());
}

void GameMusicPlayer::ChangeGameStateResponse(GameState state) {
  // Every state other than Pause unpauses, so this also runs on changes that follow no pause.
  if (Engine::AudioSource* source = audioSource.Get()) FollowGamePause(*source, state);
}

}  // namespace Zolta
