#include "engine/app/Application.h"
#include "flow/GameHooks.h"

int main(int argc, char** argv) {
  Engine::Options options;
  if (auto exitCode = Engine::ParseCommandLine(argc, argv, options)) return *exitCode;
  if (options.installDesktopEntry) return Zolta::GameHooks::InstallDesktopEntry(options);
  Engine::Application app(options);
  Zolta::GameHooks::Install(app);
  return app.Run();
}
