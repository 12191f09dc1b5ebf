#pragma once
// The music: one channel of its own that switches to the call's tune when the intro call is
// answered and to the run's when the run starts, each switch restarting it. It stands still
// while the game is paused.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "flow/GameState.h"

namespace Zolta {

class GameMusicPlayer : public Engine::Behaviour {
  ENGINE_COMPONENT(GameMusicPlayer, "Zolta.GameMusicPlayer")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("tutorialAudio", tutorialAudio);
    v("gameAudio", gameAudio);
  }

  Engine::AudioSource* Channel() const { return audioSource.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class Fn>
  void ForEachSubscription(Fn fn);
  void AnswerCallResponse() { Switch(tutorialAudio.Get()); }
  void StartGameResponse() { Switch(gameAudio.Get()); }
  void ChangeGameStateResponse(GameState state);
  void Switch(Engine::AudioClip* clip);

  Engine::Ref<Engine::AudioClip> tutorialAudio;
  Engine::Ref<Engine::AudioClip> gameAudio;
  Engine::Ref<Engine::AudioSource> audioSource;
};

}  // namespace Zolta
