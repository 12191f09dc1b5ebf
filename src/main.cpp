/*
 * Registers the engine's and the game's types, then handles command-line runs that end early;
 * otherwise it installs the game hooks before running the application.
 */
#include "GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/app/Application.h"
#include "flow/GameHooks.h"

int main(int argc, char** argv) {
  Engine::RegisterEngineTypes();
  Zolta::RegisterGameTypes();
  Engine::Options options;
  if (auto exitCode = Engine::ParseCommandLine(argc, argv, options)) return *exitCode;
  if (options.installDesktopEntry) return Zolta::GameHooks::InstallDesktopEntry(options);
  Engine::Application app(options);
  Zolta::GameHooks::Install(app);
  return app.ExitWithoutTeardown(app.Run());
}
