/*
 * Connects the game to the application through callbacks. Install subscribes to the state
 * machine's change event and leaves the application work to run at start and at summary time;
 * those callbacks look the scene's singletons up when they run, since none need exist during
 * Install. State names pass between options, input script and summary through the GameState name
 * table. InstallDesktopEntry is a separate path that needs only the options, and reports through a
 * summary line and an exit status.
 */
#include "flow/GameHooks.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/DeploymentSettings.h"
#include "engine/app/RunSummary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Http.h"
#include "engine/os/DesktopEntry.h"
#include "engine/os/ProgramPath.h"
#include "platform_client/VexaSettings.h"
#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"
#include "progress/PlayerStatsUpdater.h"
#include "tools/MeshExportCommand.h"
#include "tools/ThumbnailCommand.h"
#include "ui/settings/SoundSettings.h"
#include "vehicles/Autopilot.h"

namespace Zolta {
namespace {

// Written by Install and read by QuitOnExitState. None is itself a state name, so the flag, not
// the value, tells whether an exit state was asked for.
GameState exitState = GameState::None;
bool exitOnState = false;

void QuitOnExitState(GameState state) {
  if (exitOnState && state == exitState && Engine::Runtime::Exists()) Engine::Runtime::Current().Quit();
}

// Lets input-script entries wait for a state ("on": "GameOver").
void TellInputScript(GameState state) {
  // The script gets the name from the enum's table, so its entries must spell states as that table
  // does.
  if (Engine::InputSystem* input = Engine::InputSystem::Current()) input->Script().NotifyState(Engine::EnumName(state));
}

// A scripted state request, as a configured control would make it.
void RequestState(void*, const std::string& name) {
  // Left unset here and read only after a successful parse; an unknown name returns first. The
  // unnamed pointer is the handler's context, bound as null in Install.
  GameState state;
  if (!Engine::EnumParse(name, state)) {
    Engine::Log::Warning("Input script: unknown game state \"" + name + "\"");
    return;
  }
  // Without a machine in the scene the request is dropped with no message.
  if (GameStateMachine* machine = GameStateMachine::Instance.Get()) machine->ChangeGameState(state);
}

// Built from the GameState table, so a state added there is offered to the application with no
// change here.
std::vector<std::string> StateNames() {
  std::vector<std::string> names;
  for (const Engine::EnumEntry& entry : Engine::EnumTraits<GameState>::Entries) names.emplace_back(entry.name);
  return names;
}

// The run's four counters, in a scene that counts them.
void WriteRunFigures(nlohmann::ordered_json& summary) {
  const PlayerStatsUpdater* stats = PlayerStatsUpdater::FindInScene();
  if (!stats) return;
  // A counter that is not assigned leaves its key out of the summary, so a missing figure can be
  // told from a count of 0.
  auto figure = [&summary](const char* name, const IntVariable* counter) {
    if (counter) summary[name] = counter->Value();
  };
  figure("coins", stats->CoinsCollected());
  figure("deliveries", stats->DeliveriesMade());
  figure("distance", stats->DistanceTravelled());
  figure("score", stats->Score());
}

// False (after a warning) when the desktop entry cannot be written.
bool RegisterLinkHandler(const Engine::Options& options) {
  // Loads the settings itself, because this path runs from the options alone, with no Application
  // to ask.
  const nlohmann::json document =
      Engine::DeploymentSettings::Load(options.settingsFile, Engine::DeploymentSettings::DefaultFolder());
  const Vexa::VexaSettings vexa = Vexa::VexaSettings::FromDocument(document);
  // A login that is not configured counts as success: nothing has to be registered, and the exit
  // status is 0.
  if (!vexa.LoginConfigured()) {
    Engine::Log::Info("Vexa login is off: no platform settings, so no link handler is needed");
    return true;
  }
  const std::filesystem::path executable = Engine::Os::ProgramPath();
  // InstallDesktopEntry catches this and turns it into the summary's error text and exit status 1.
  if (executable.empty()) throw std::runtime_error("cannot find the program's own path");
  if (!Engine::Os::InstallDesktopEntry(vexa.mobileRedirectScheme, executable)) return false;
  Engine::Log::Info("Registered " + executable.string() + " for " + vexa.mobileRedirectScheme + ": links");
  return true;
}

}  // namespace

void GameHooks::Install(Engine::Application& app) {
  Autopilot::Engaged = app.GetOptions().autopilot;
  // The application refuses a name that is none of these before the run starts.
  app.SetGameStates(StateNames());
  // The subscription is made only when the option parses to a state, so other runs carry no exit
  // check.
  if (Engine::EnumParse(app.GetOptions().exitOnState, exitState)) {
    exitOnState = true;
    GameStateMachine::OnChangeState.Subscribe(Engine::Delegate<GameState>::Free<&QuitOnExitState>());
  }
  GameStateMachine::OnChangeState.Subscribe(Engine::Delegate<GameState>::Free<&TellInputScript>());
  // The lambda captures its own copy of the string, so the tool does not depend on the options
  // staying alive until it runs.
  if (const std::string& path = app.GetOptions().exportMesh; !path.empty())
    app.SetTool([path] { return MeshExportCommand::Run(path); });
  if (const std::string& generator = app.GetOptions().makeThumbnails; !generator.empty())
    app.SetTool([generator] { return ThumbnailCommand::Run(generator); });
  app.OnStarted([](Engine::Application& started) {
    Vexa::VexaSettings& vexa = Vexa::VexaSettings::Active();
    // Assigns through the reference into the active settings, so other users of
    // VexaSettings::Active see them. This must come before the next line, which reads caFile from
    // the same object.
    vexa = Vexa::VexaSettings::FromDocument(started.GetSettings());
    started.GetHttp().SetCaFile(vexa.caFile);
    SoundSettings::Apply();
    started.GetInput().Script().SetHandler(Engine::InputScript::Request::State,
                                           Engine::InputScript::Handler::Bound(nullptr, &RequestState));
  });
  app.AddSummaryWriter([](nlohmann::ordered_json& summary) {
    GameStateMachine* machine = GameStateMachine::Instance.Get();
    // With no machine in the scene the summary still has a state, "None".
    summary["state"] = Engine::EnumName(machine ? machine->GetCurrentState() : GameState::None);
    WriteRunFigures(summary);
    GameManager* manager = GameManager::Instance.Get();
    // HasEnded turns true when the run ends, before the game-over delay, so a program that stops
    // during the delay can report a reason while the state is still Gameplay.
    if (manager && manager->HasEnded()) summary["reason"] = Engine::EnumName(manager->GetGameOverReason());
  });
}

// An empty error string means success. Both ways to fail, a false return and an exception, fill
// it, so the summary is printed in each case and the status is 1.
int GameHooks::InstallDesktopEntry(const Engine::Options& options) {
  std::string error;
  try {
    if (!RegisterLinkHandler(options)) error = "the link handler is not registered (the warning above says why)";
  } catch (const std::exception& e) {
    error = std::string("Failed: ") + e.what();
    Engine::Log::Error(error);
  }
  Engine::PrintSummary(nlohmann::ordered_json::object(), error);
  return error.empty() ? 0 : 1;
}

}  // namespace Zolta
