#include "flow/GameHooks.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/app/DeploymentSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Http.h"
#include "engine/os/DesktopEntry.h"
#include "platform_client/VexaSettings.h"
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
    Vexa::VexaSettings& vexa = Vexa::VexaSettings::Active();
    vexa = Vexa::VexaSettings::FromDocument(started.GetSettings());
    started.GetHttp().SetCaFile(vexa.caFile);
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

int GameHooks::InstallDesktopEntry(const Engine::Options& options) {
  try {
    const nlohmann::json document =
        Engine::DeploymentSettings::Load(options.settingsFile, Engine::DeploymentSettings::DefaultFolder());
    const Vexa::VexaSettings vexa = Vexa::VexaSettings::FromDocument(document);
    if (!vexa.LoginConfigured()) {
      Engine::Log::Info("Vexa login is off: no platform settings, so no link handler is needed");
      return 0;
    }
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
    if (error) throw std::runtime_error("cannot find the program's own path");
    if (!Engine::Os::InstallDesktopEntry(vexa.mobileRedirectScheme, executable)) return 1;
    Engine::Log::Info("Registered " + executable.string() + " for " + vexa.mobileRedirectScheme + ": links");
    return 0;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Failed: ") + e.what());
    return 1;
  }
}

}  // namespace Zolta
