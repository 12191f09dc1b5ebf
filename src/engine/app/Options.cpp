#include "engine/app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFormat.h"

namespace Engine {
namespace {

// --format-content: the content folder's JSON files rewritten in their formatted form.
int FormatContentFiles(const Options& options) {
  std::string folder = options.contentDir.empty() ? Application::DefaultContentDir() : options.contentDir;
  try {
    for (const std::filesystem::path& file : FormatContentFolder(folder)) std::printf("formatted %s\n", file.c_str());
  } catch (const ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  return 0;
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
  CLI::App app{"Zolta: a lane-driving delivery game"};
  std::string screen;
  long frames = -1;
  double seconds = -1;
  app.add_option("--content", options.contentDir, "content folder (default: the installed or source content/)");
  app.add_option("--data-dir", options.dataDir, "user data folder (preference store, logs)");
  app.add_option("--settings", options.settingsFile, "deployment settings file");
  app.add_option("--scene", options.scene, "first scene (default: build index 0)");
  app.add_flag("--headless", options.headless, "no window, no audio device, no drawing; 1/60 s per frame");
  app.add_flag("--fullscreen", options.fullscreen, "fill the display (windowed runs)");
  app.add_option("--frames", frames, "stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", seconds, "stop after S seconds of game time")->check(CLI::NonNegativeNumber);
  app.add_option("--exit-on-state", options.exitOnState, "stop once the game-state machine enters STATE");
  app.add_flag("--autopilot", options.autopilot, "a built-in player starts the run and drives");
  app.add_option("--input-script", options.inputScript, "timed input to replay (JSON)");
  app.add_option("--seed", options.seed, "seed of the random generator");
  app.add_option("--log-file", options.logFile, "write every log line to FILE");
  app.add_flag("--verbose", options.verbose, "also log the per-event lines (each pickup, each activation)");
  app.add_option("--screenshot", options.screenshot, "save the last frame as PNG before exiting");
  app.add_option("--deep-link", options.deepLink, "deliver URL to the running game (or start with it)");
  app.add_flag("--install-desktop-entry", options.installDesktopEntry,
               "register this program for the login redirect's URL scheme (from the settings) and exit");
  app.add_flag("--format-content", options.formatContent,
               "rewrite the content folder's JSON files in their formatted form, list those changed, and exit");
  app.add_option("--screen", screen, "screen of a headless run, WxH@DPI (default 1080x1920@420)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (!screen.empty() && !ScreenMetrics::Parse(screen, options.screen)) {
    std::fprintf(stderr, "--screen: expected WxH@DPI, e.g. 1080x1920@420, not \"%s\"\n", screen.c_str());
    return 1;
  }
  if (frames >= 0) options.frames = frames;
  if (seconds >= 0) options.seconds = seconds;
  if (options.formatContent) return FormatContentFiles(options);
  return std::nullopt;
}

}  // namespace Engine
