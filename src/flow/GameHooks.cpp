#include "flow/GameHooks.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"
#include "progress/PlayerStatsUpdater.h"
#include "vehicles/Autopilot.h"

namespace Zolta {
namespace {

GameState exitState = GameState::None;
bool exitOnState = false;

void QuitOnExitState(GameState state) {
  if (exitOnState && state == exitState && Engine::Runtime::Exists()) Engine::Runtime::Current().Quit();
}

// Lets input-script entries wait for a state ("on": "GameOver").
void TellInputScript(GameState state) {
  if (Engine::InputSystem* input = Engine::InputSystem::Current()) input->Script().NotifyState(Engine::EnumName(state));
}

// A scripted state request, as a configured control would make it.
void RequestState(void*, const std::string& name) {
  GameState state;
  if (!Engine::EnumParse(name, state)) {
    Engine::Log::Warning("Input script: unknown game state \"" + name + "\"");
    return;
  }
  if (GameStateMachine* machine = GameStateMachine::Instance.Get()) machine->ChangeGameState(state);
}

// The run's four counters, in a scene that counts them.
void WriteRunFigures(nlohmann::ordered_json& summary) {
  const PlayerStatsUpdater* stats = PlayerStatsUpdater::FindInScene();
  if (!stats) return;
  auto figure = [&summary](const char* name, const IntVariable* counter) {
    if (counter) summary[name] = counter->Value();
  };
  figure("coins", stats->CoinsCollected());
  figure("deliveries", stats->DeliveriesMade());
  figure("distance", stats->DistanceTravelled());
  figure("score", stats->Score());
}

}  // namespace

bool GameHooks::Install(Engine::Application& app) {
  Autopilot::Engaged = app.GetOptions().autopilot;
  const std::string& name = app.GetOptions().exitOnState;
  if (!name.empty()) {
    if (!Engine::EnumParse(name, exitState)) {
      Engine::Log::Error("--exit-on-state: unknown game state \"" + name + "\"");
      return false;
    }
    exitOnState = true;
    GameStateMachine::OnChangeState.Subscribe(Engine::Delegate<GameState>::Free<&QuitOnExitState>());
  }
  GameStateMachine::OnChangeState.Subscribe(Engine::Delegate<GameState>::Free<&TellInputScript>());
  app.OnStarted([](Engine::Application& started) {
    started.GetInput().Script().SetHandler(Engine::InputScript::Request::State,
                                           Engine::InputScript::Handler::Bound(nullptr, &RequestState));
  });
  app.AddSummaryWriter([](nlohmann::ordered_json& summary) {
    GameStateMachine* machine = GameStateMachine::Instance.Get();
    summary["state"] = Engine::EnumName(machine ? machine->GetCurrentState() : GameState::None);
    WriteRunFigures(summary);
    GameManager* manager = GameManager::Instance.Get();
    if (manager && manager->HasEnded()) summary["reason"] = Engine::EnumName(manager->GetGameOverReason());
  });
  return true;
}

}  // namespace Zolta
