#pragma once
// The program: sets up logging, the Runtime and the content, loads the first scene, runs
// the frame loop until a limit or a quit, and prints the JSON summary line. The preference
// store (<data folder>/prefs.sqlite3) is open for the whole run and saved at exit.
// Windowed runs draw through a GL window (WindowedDriver), opened while the first scene
// loads, at the pace of the real clock (or as fast as they can, --unpaced), and their
// summary says how fast they drew;
// headless runs walk no renderer at all and advance 1/60 s per frame. --screenshot saves
// the last frame's scene as PNG, drawn once more into a picture: a windowed run draws
// straight into its window, which keeps none, and a headless run into an offscreen GL context.
// One data folder, one game: the folder is locked before the store opens. A second program
// on a locked folder hands its --deep-link URL to the game running there and returns, or
// fails (exit 1) without touching the store when it has no link or the game did not take it;
// with no game running, this one starts and receives the link in its first frame. A data
// folder that others can open is refused; a missing one is made private. Before
// exiting, requests still in flight (a run's report) are let finish, bounded by their time-outs.
// A run the user ends (window closed, quit) raises the InputSystem's OnClosing first, so the
// game can write what it keeps before the preference store is saved.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/DrawnFrameStats.h"
#include "engine/app/Options.h"
#include "engine/os/DataFolderLock.h"

namespace Engine {

class Runtime;
class Content;
class InputSystem;
class PhysicsWorld;
class Prefs;
class AudioSystem;
class NullRenderer;
class Renderer;
class SceneRenderer;
class SdlWindow;
class UiSystem;
class TweenSystem;
class WindowedDriver;
class Http;
namespace Os {
class DeepLinkServer;
}

class Application {
 public:
  explicit Application(Options options);
  ~Application();

  // Runs the game; answers the exit status (content errors 2, other failures 1).
  int Run();

  // Adds members to the summary line (called at exit, in order of registration).
  void AddSummaryWriter(std::function<void(nlohmann::ordered_json&)> writer);
  // Called once the Runtime, the content and the systems exist, before the first scene loads
  // (a windowed run's renderer comes once that scene has loaded).
  void OnStarted(std::function<void(Application&)> callback);
  // The names of the game's states, set before Run: --exit-on-state and the input script's
  // "state" and "on" entries must name one of them (with none set, any name goes).
  void SetGameStates(std::vector<std::string> names) { gameStates = std::move(names); }

  // A tool run in place of play (--export-mesh): called once the first scene's first frame has
  // ended, then the program exits. A tool needs no window, so the run is headless. It answers
  // the error it has logged (the run exits 1 with it in the summary) or empty; what it throws
  // ends the run as it would end play (a ContentError exits 2).
  void SetTool(std::function<std::string()> tool);

  // Called by the program once Run has returned: ends the process with status without taking
  // the scene apart. What outlives it is closed first: the preference store (Run saved it),
  // the deep-link socket, a sound device that records into a file, and the log. Under
  // AddressSanitizer it returns status instead, so the leak check still sees the whole teardown.
  int ExitWithoutTeardown(int status);

  const Options& GetOptions() const { return options; }
  Runtime& GetRuntime() { return *runtime; }
  Content& GetContent() { return *content; }
  InputSystem& GetInput() { return *input; }
  PhysicsWorld& GetPhysics() { return *physics; }
  AudioSystem& GetAudio() { return *audio; }
  UiSystem& GetUi() { return *ui; }
  Http& GetHttp() { return *http; }
  // The deployment settings document (an empty object when there are none).
  const nlohmann::json& GetSettings() const { return settings; }
  // The backend the scene is drawn with: the GL renderer, or the headless one.
  Renderer& GetRenderer();

  // The content installed beside the program (share/zolta/content under the prefix its bin/
  // folder is in), else the source tree's.
  static std::string DefaultContentDir();
  static std::string DefaultDataDir();

 private:
  int RunCaught(std::string& error);
  bool ClaimDataFolder();
  void HandDeepLinkOver() const;
  void CheckExitState() const;
  void Start();
  std::string FirstScene() const;
  void StartPlatformSystems();
  void StartSystems();
  void StartDrawing();
  void FinishRequests();
  void CheckDataFolder();
  void SaveProgress();
  void Loop();
  void RunTool();
  bool LimitReached() const;
  void SaveScreenshot();
  nlohmann::ordered_json Summary() const;

  Options options;
  Os::DataFolderLock folderLock;  // held for the life of the process, outliving all below
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<Content> content;
  std::unique_ptr<InputSystem> input;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<Prefs> prefs;
  std::string progressFailure;  // why this run's progress cannot be kept; empty while it can
  nlohmann::json settings = nlohmann::json::object();
  std::unique_ptr<Http> http;
  std::unique_ptr<Os::DeepLinkServer> deepLinks;
  std::unique_ptr<UiSystem> ui;
  std::unique_ptr<TweenSystem> tweens;
  std::unique_ptr<AudioSystem> audio;
  std::future<std::unique_ptr<SdlWindow>> openingWindow;
  std::unique_ptr<WindowedDriver> windowed;
  std::unique_ptr<NullRenderer> headlessRenderer;
  std::unique_ptr<SceneRenderer> sceneRenderer;
  DrawnFrameStats drawnFrames;  // windowed runs
  std::vector<std::function<void(nlohmann::ordered_json&)>> summaryWriters;
  std::vector<std::function<void(Application&)>> startedCallbacks;
  std::vector<std::string> gameStates;
  std::function<std::string()> tool;
  std::string toolFailure;
};

}  // namespace Engine
