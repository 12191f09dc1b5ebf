#include "flow/GameHooks.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "flow/GameStateMachine.h"

namespace Zolta {
namespace {

GameState exitState = GameState::None;
bool exitOnState = false;

void QuitOnExitState(GameState state) {
  if (exitOnState && state == exitState && Engine::Runtime::Exists()) Engine::Runtime::Current().Quit();
}

}  // namespace

bool GameHooks::Install(Engine::Application& app) {
  const std::string& name = app.GetOptions().exitOnState;
  if (!name.empty()) {
    if (!Engine::EnumParse(name, exitState)) {
      Engine::Log::Error("--exit-on-state: unknown game state \"" + name + "\"");
      return false;
    }
    exitOnState = true;
    GameStateMachine::OnChangeState.Subscribe(Engine::Delegate<GameState>::Free<&QuitOnExitState>());
  }
  app.AddSummaryWriter([](nlohmann::ordered_json& summary) {
    GameStateMachine* machine = GameStateMachine::Instance.Get();
    summary["state"] = Engine::EnumName(machine ? machine->GetCurrentState() : GameState::None);
  });
  return true;
}

}  // namespace Zolta
