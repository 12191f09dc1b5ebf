/*
 * Turns the command line into Options and decides whether a run follows. CLI11 fills the plain
 * strings and flags directly, while numbers and sizes land in OptionTexts and are converted by
 * ReadTexts after the parse; words no option claimed are judged last. ParseCommandLine answers
 * nothing when the game should start, and an exit status when the process is done: after the help
 * text, after formatting the content, or with 1 once an error has been logged and put in a
 * summary.
 */
#include "engine/app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/RunSummary.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Spelling.h"

namespace Engine {
namespace {

// Numbers and the screen arrive as text and are read here: CLI11's own messages for them
// print the whole range of the type.
struct OptionTexts {
  // A text left empty means there is nothing to convert, and the matching value in Options stays
  // as it was.
  std::string frames;
  std::string seconds;
  std::string seed;
  std::string screen;
  std::string window;
};

template <class T>
bool ReadNumber(const std::string& text, T& out) {
  // from_chars stops at the first character it cannot use, so "12abc" is refused because stop
  // falls short of end. It skips no leading blanks, and a value too large for T sets failed. In
  // the "12abc" case out already holds 12, so callers must not use it after a false answer.
  const char* end = text.data() + text.size();
  auto [stop, failed] = std::from_chars(text.data(), end, out);
  return failed == std::errc() && stop == end && !text.empty();
}

bool ReadWindowSize(const std::string& text, Options& options) {
  // "1080x1920" splits at index 4 into 1080 and 1920. Only the first x splits, so "10x20x30"
  // leaves "20x30" as the height, which ReadNumber refuses.
  const size_t by = text.find('x');
  if (by == std::string::npos) return false;
  int width = 0, height = 0;
  if (!ReadNumber(text.substr(0, by), width) || !ReadNumber(text.substr(by + 1), height) || width < 1 || height < 1)
    return false;
  // Both sizes are stored together and only once both are valid. A width of 0 in Options means a
  // window fitted to the display, which is why sizes below 1 are turned away above.
  options.windowWidth = width;
  options.windowHeight = height;
  return true;
}

std::string Expected(const char* option, const char* what, const std::string& text) {
  return std::string(option) + ": expected " + what + ", not \"" + text + "\"";
}

// --format-content: the content folder's JSON files rewritten in their formatted form. Like --help it
// is no run, so only a failure prints a summary.
int FormatContentFiles(const Options& options) {
  // Without --content this falls back to the folder a run would read by default.
  std::string folder = options.contentDir.empty() ? Application::DefaultContentDir() : options.contentDir;
  try {
    for (const std::filesystem::path& file : FormatContentFolder(folder)) std::printf("formatted %s\n", file.c_str());
  } catch (const ContentError& e) {
    Log::Error(e.what());
    PrintSummary(nlohmann::ordered_json::object(), e.what());
    // The same status that a content error gives a run in Application::RunCaught.
    return 2;
  }
  return 0;
}

// CLI11 keeps references to the variables bound here and writes to them during the parse, so
// options and texts must both outlive it.
void AddOptions(CLI::App& app, Options& options, OptionTexts& texts) {
  app.add_option("--content", options.contentDir, "content folder (default: the installed or source content/)");
  app.add_option("--data-dir", options.dataDir, "user data folder (preference store, logs)");
  app.add_option("--settings", options.settingsFile, "deployment settings file");
  app.add_option("--scene", options.scene,
                 "first scene, by name or by file as in the build list (default: build index 0)");
  app.add_flag("--headless", options.headless, "no window, no audio device, no drawing; 1/60 s per frame");
  app.add_flag("--fullscreen", options.fullscreen, "fill the display (windowed runs)");
  app.add_option("--window", texts.window, "window of WxH pixels (windowed runs; default: fitted to the display)")
      ->type_name("WxH");
  app.add_flag("--unpaced", options.unpaced, "draw frames as fast as they come, not 60 a second (windowed runs)");
  app.add_option("--frames", texts.frames, "stop after N frames")->type_name("N");
  app.add_option("--seconds", texts.seconds, "stop after S seconds of play (a pause counts)")->type_name("S");
  app.add_option("--exit-on-state", options.exitOnState, "stop once the game-state machine enters STATE");
  app.add_flag("--autopilot", options.autopilot, "a built-in player starts the run and drives");
  app.add_option("--input-script", options.inputScript, "timed input to replay (JSON)");
  app.add_option("--seed", texts.seed, "seed of the random generator")->type_name("N");
  app.add_option("--log-file", options.logFile, "write every log line to FILE");
  app.add_flag("--verbose", options.verbose, "also log the per-event lines (each pickup, each activation)");
  app.add_option("--screenshot", options.screenshot, "save the last frame as PNG before exiting");
  app.add_option("--deep-link", options.deepLink, "deliver URL to the running game (or start with it)");
  app.add_flag("--install-desktop-entry", options.installDesktopEntry,
               "register this program for the login redirect's URL scheme (from the settings) and exit");
  app.add_flag("--format-content", options.formatContent,
               "rewrite the content folder's JSON files in their formatted form, list those changed, and exit");
  app.add_option("--export-mesh", options.exportMesh,
                 "after the scene's first frame, write the mesh of object PATH to <data folder>/<name>.obj and exit "
                 "(runs headless)")
      ->type_name("PATH");
  app.add_option("--make-thumbnails", options.makeThumbnails,
                 "after the scene's first frame, run the thumbnail generator on object PATH and exit (runs headless)")
      ->type_name("PATH");
  app.add_option("--screen", texts.screen, "screen of a headless run, WxH@DPI (default 1080x1920@420)");
}

// Answers the message of the first value that does not read, or empty.
std::string ReadTexts(const OptionTexts& texts, Options& options) {
  // The checks run in a fixed order and stop at the first failure, so with several bad values only
  // one is reported, and the values after it are not converted.
  if (!texts.frames.empty()) {
    long frames = 0;
    // Zero is a real limit: Application::Loop tests it before its first frame, so --frames 0 plays
    // none.
    if (!ReadNumber(texts.frames, frames) || frames < 0) return Expected("--frames", "a whole number, 0 or more", texts.frames);
    options.frames = frames;
  }
  if (!texts.seconds.empty()) {
    double seconds = 0;
    // from_chars also reads "inf" and "nan" as numbers. The finite test refuses both; a NaN would
    // slip past the comparison with 0.
    if (!ReadNumber(texts.seconds, seconds) || !std::isfinite(seconds) || seconds < 0)
      return Expected("--seconds", "a number of seconds, 0 or more", texts.seconds);
    options.seconds = seconds;
  }
  if (!texts.seed.empty() && !ReadNumber(texts.seed, options.seed))
    return Expected("--seed", "a whole number, 0 or more", texts.seed);
  if (!texts.screen.empty() && !ScreenMetrics::Parse(texts.screen, options.screen))
    return Expected("--screen", "WxH@DPI, e.g. 1080x1920@420", texts.screen);
  if (!texts.window.empty() && !ReadWindowSize(texts.window, options))
    return Expected("--window", "WxH in pixels, e.g. 1080x1920", texts.window);
  return {};
}

std::string UnknownOption(const CLI::App& app, const std::string& given) {
  std::vector<std::string> names;
  // The candidates come from the options registered on app, so one added in AddOptions can be
  // suggested with no change here.
  for (const CLI::Option* option : app.get_options()) names.push_back(option->get_name());
  return "unknown option \"" + given + "\"" + DidYouMean(given, {names.begin(), names.end()});
}

// Words no option took: an unknown option, with the nearest one, or a stray argument.
std::string Leftovers(const CLI::App& app) {
  const std::vector<std::string> extras = app.remaining();
  // Options are looked for before plain words, since the value after a misspelt option is left
  // over as well. "7 --frmes=3" is therefore reported as the unknown option --frmes, with the text
  // from the equals sign on cut away, and not as the stray argument 7.
  for (const std::string& extra : extras)
    if (extra.starts_with("-")) return UnknownOption(app, extra.substr(0, extra.find('=')));
  return extras.empty() ? std::string() : "unexpected argument \"" + extras.front() + "\"";
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
  CLI::App app{"Zolta: a lane-driving delivery game"};
  OptionTexts texts;
  AddOptions(app, options, texts);
  // Left-over words are judged after the values: "--frames --seed 3" is about --frames.
  app.allow_extras();
  std::string error;
  try {
    app.parse(argc, argv);
    // Runs only after a parse that did not throw, because the texts are filled by then. Leftovers
    // gets its turn only when each value has read well.
    error = ReadTexts(texts, options);
    if (error.empty()) error = Leftovers(app);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help too, with the success code. exit prints the help and its status is
    // passed on, so no error is logged and no summary printed.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
    error = e.what();
  }
  // An empty optional tells the caller to go on to a run. Formatting happens here, after the whole
  // line has been accepted, so a mistyped option leaves the content files untouched.
  if (error.empty()) return options.formatContent ? std::optional<int>(FormatContentFiles(options)) : std::nullopt;
  Log::Error(error);
  PrintSummary(nlohmann::ordered_json::object(), error);
  return 1;
}

}  // namespace Engine
