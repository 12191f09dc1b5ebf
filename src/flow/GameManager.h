#pragma once
// Runs one run of a level scene: builds the world on SetupWorld, starts the run on Gameplay,
// counts the delivery timer down, ends the run once (time-up or death) and moves to GameOver
// three seconds later. Owns the run's static events.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "flow/Enums.h"
#include "flow/GameState.h"
#include "flow/GameStateSubscriber.h"
#include "flow/Registry.h"

namespace Zolta {


class GameManager : public GameStateSubscriber {
  ENGINE_COMPONENT(GameManager, "Zolta.GameManager")
 public:
  static inline Engine::Ref<GameManager> Instance;
  static constexpr float GameOverDelay = 3.0f;

  // At the start of world setup; listeners build the world synchronously.
  static inline Engine::Event<> OnSetupWorld;
  static inline Engine::Event<> OnStartGame;
  // Three seconds after the run ended, just before the change to GameOver.
  static inline Engine::Event<GameOverReason> OnGameOver;
  // The first crossing of a finish line in a run.
  static inline Engine::Event<> OnCrossFinishLine;
  // Every state change of the machine, passed on.
  static inline Engine::Event<GameState> OnChangeState;

  template <class V>
  void Reflect(V& v) {
    GameStateSubscriber::Reflect(v);
    v("registry", registry);
    v("showIntroCutscene", showIntroCutscene);
  }

  bool IsPlaying() const { return isPlaying; }
  float GameTime() const { return gameTime; }
  float DeliveryTime() const { return deliveryTime; }
  Registry* GetRegistry() const { return registry.Get(); }
  bool ShowIntroCutscene() const { return showIntroCutscene; }
  bool IsTimeUp() const { return timeUp; }
  GameOverReason GetGameOverReason() const { return gameOverReason; }
  bool HasEnded() const { return runEnded; }

  void StartGame();
  void AddDeliveryTime(float value) { deliveryTime += value; }
  void TimeUp();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void ChangeGameStateResponse(GameState state);
  void PlayerDieResponse();
  void MakeDeliveryResponse(int index);
  void EndRun(GameOverReason reason);
  Engine::Coroutine SetupSequence();
  Engine::Coroutine GameOverSequence();
  bool HasSeenIntro() const;

  Engine::Ref<Registry> registry;
  bool showIntroCutscene = false;
  bool isPlaying = false;
  float gameTime = 0;
  float deliveryTime = 0;
  bool timeUp = false;
  GameOverReason gameOverReason = GameOverReason::None;
  bool runEnded = false;  // a game-over sequence is pending or done
  GameState previousState = GameState::None;
  Engine::CoroutineHandle gameOverSequence;
  bool isInstance = false;
};

}  // namespace Zolta
