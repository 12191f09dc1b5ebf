#include "engine/app/Application.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/app/DeploymentSettings.h"
#include "engine/app/RunSummary.h"
#include "engine/app/WindowedDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Spelling.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Http.h"
#include "engine/os/DeepLinkClient.h"
#include "engine/os/DeepLinkServer.h"
#include "engine/os/ProgramPath.h"
#include "engine/os/UserFolders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngImage.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

constexpr float HeadlessFrame = 1.0f / 60.0f;

// Milliseconds, so the summary prints 1750.033 rather than 1750.0330000000001.
double Milliseconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

WindowSettings WindowFor(const Options& options) {
  WindowSettings settings;
  settings.fitDisplay = options.windowWidth == 0;
  if (!settings.fitDisplay) {
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
  }
  settings.fullscreen = options.fullscreen;
  settings.vsync = !options.unpaced;
  return settings;
}

// The picture a headless run never drew: its screen's size, in memory, no display needed.
WindowSettings OffscreenFor(const ScreenMetrics& screen) {
  WindowSettings settings;
  settings.width = screen.width;
  settings.height = screen.height;
  settings.resizable = false;
  settings.hidden = true;
  settings.offscreen = true;
  settings.vsync = false;
  return settings;
}

// The renderer's last frame, or the scene as it stands drawn once when there is none.
void TakePicture(GlRenderer& renderer, Pixels& out) {
  if (renderer.ReadPixels(out)) return;
  SceneRenderer(renderer).Render();
  renderer.ReadPixels(out);
}

// An input script's deep link arrives as one from the socket would.
void PostDeepLink(void* server, const std::string& url) { static_cast<Os::DeepLinkServer*>(server)->Post(url); }

// Cameras draw at the screen's shape; the main one is fitted before every frame.
void FitMainCamera(const ScreenMetrics& screen) {
  Camera* camera = Camera::Main();
  if (camera && screen.width > 0 && screen.height > 0)
    camera->aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
}

}  // namespace

Application::Application(Options options) : options(std::move(options)) {}

Application::~Application() {
  if (runtime) {
    if (sceneRenderer) runtime->RemoveSystem(sceneRenderer.get());
    if (audio) runtime->RemoveSystem(audio.get());
    if (ui) runtime->RemoveSystem(ui.get());
    if (tweens) runtime->RemoveSystem(tweens.get());
    if (physics) runtime->RemoveSystem(physics.get());
    if (input) runtime->RemoveSystem(input.get());
    if (prefs) runtime->RemoveSystem(prefs.get());
    if (deepLinks) runtime->RemoveSystem(deepLinks.get());
    if (http) runtime->RemoveSystem(http.get());
  }
  sceneRenderer.reset();
  headlessRenderer.reset();
  windowed.reset();
  openingWindow = {};  // waits for a window still opening, and closes it
  audio.reset();
  ui.reset();
  tweens.reset();
  physics.reset();
  input.reset();
  prefs.reset();
  deepLinks.reset();
  http.reset();
  content.reset();
  runtime.reset();
  Log::CloseFile();
}

int Application::ExitWithoutTeardown(int status) {
#ifdef __SANITIZE_ADDRESS__
  return status;
#else
  prefs.reset();
  deepLinks.reset();
  // Only a file has anything to flush at exit; closing a device waits on its mixing thread
  // (most of a one-frame run's exit) for nothing the process keeps.
  if (audio && audio->OutputIsAFile()) audio.reset();
  Log::CloseFile();
  std::fflush(nullptr);
  std::_Exit(status);
#endif
}

// Found from the program's own place, so an installed copy reads its content wherever the
// prefix went (a package unpacked into any root, an install moved elsewhere).
std::string Application::DefaultContentDir() {
  if (const std::filesystem::path program = Os::ProgramPath(); !program.empty()) {
    const std::filesystem::path installed = (program.parent_path() / ZOLTA_CONTENT_FROM_PROGRAM).lexically_normal();
    std::error_code error;
    if (std::filesystem::exists(installed / "build.json", error)) return installed.string();
  }
  return ZOLTA_SOURCE_CONTENT_DIR;
}

std::string Application::DefaultDataDir() { return Os::DataDir().string(); }

void Application::AddSummaryWriter(std::function<void(nlohmann::ordered_json&)> writer) {
  summaryWriters.push_back(std::move(writer));
}

void Application::OnStarted(std::function<void(Application&)> callback) { startedCallbacks.push_back(std::move(callback)); }

void Application::SetTool(std::function<std::string()> command) {
  tool = std::move(command);
  options.headless = true;
}

int Application::Run() {
  std::string error;
  int status = RunCaught(error);
  if (!error.empty()) {
    Log::Error(error);
  } else if (!toolFailure.empty()) {
    error = toolFailure;  // the tool logged it
    status = 1;
  }
  PrintSummary(Summary(), error);
  return status;
}

// Answers the exit status; error receives the message of a failure.
int Application::RunCaught(std::string& error) {
  try {
    CheckExitState();
    if (!ClaimDataFolder()) {
      HandDeepLinkOver();
      return 0;
    }
    Start();
    if (tool) RunTool();
    else Loop();
    FinishRequests();
    SaveProgress();
    return 0;
  } catch (const ContentError& e) {
    error = e.what();
    return 2;
  } catch (const CommandLineError& e) {
    error = e.what();
    return 1;
  } catch (const std::exception& e) {
    error = std::string("Failed: ") + e.what();
    return 1;
  }
}

// False when another game holds the folder. A folder this run cannot lock for another reason
// cannot hold files either; that is said at start-up and the run plays without saving.
bool Application::ClaimDataFolder() {
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  // Made first, so a folder someone else makes in the meantime is judged as theirs.
  Os::CreatePrivateFolders(options.dataDir);
  if (std::string shared = Os::SharedFolderProblem(options.dataDir); !shared.empty())
    throw std::runtime_error("Data folder " + options.dataDir + ": " + shared);
  folderLock = Os::DataFolderLock(options.dataDir);
  return !folderLock.IsBusy();
}

void Application::HandDeepLinkOver() const {
  const std::string refused = "Data folder " + options.dataDir + ": another game is already running with it";
  if (options.deepLink.empty()) throw std::runtime_error(refused + "; close it first, or give this one another --data-dir");
  if (!Os::DeepLinkClient::Send(options.dataDir, options.deepLink))
    throw std::runtime_error(refused + ", and it did not take the deep link");
  Log::Info("Handed the deep link to the game running on " + options.dataDir);
}

void Application::CheckExitState() const {
  const std::string& state = options.exitOnState;
  if (state.empty() || gameStates.empty()) return;
  if (std::find(gameStates.begin(), gameStates.end(), state) != gameStates.end()) return;
  throw CommandLineError("--exit-on-state: unknown game state \"" + state + "\" (one of: " +
                         JoinNames({gameStates.begin(), gameStates.end()}) + ")");
}

void Application::Start() {
  if (!options.logFile.empty() && !Log::OpenFile(options.logFile))
    throw std::runtime_error("cannot write the log file " + options.logFile);
  Log::SetVerbose(options.verbose);
  // At once, so a second program finding the folder locked finds someone to take its link.
  deepLinks = std::make_unique<Os::DeepLinkServer>();
  deepLinks->Listen(folderLock);
  if (options.contentDir.empty()) options.contentDir = DefaultContentDir();
  settings = DeploymentSettings::Load(options.settingsFile, DeploymentSettings::DefaultFolder());
  Random::InitState(options.seed);
  runtime = std::make_unique<Runtime>();
  runtime->SetDataFolder(options.dataDir);
  prefs = std::make_unique<Prefs>(std::filesystem::path(options.dataDir) / "prefs.sqlite3");
  CheckDataFolder();
  runtime->AddSystem(prefs.get());
  StartPlatformSystems();
  content = std::make_unique<Content>(*runtime, options.contentDir);
  input = std::make_unique<InputSystem>();
  input->SetScreen(options.screen);
  input->Script().SetStateNames(gameStates);
  if (!options.inputScript.empty()) input->Script().Load(options.inputScript);
  input->Script().SetHandler(InputScript::Request::DeepLink, InputScript::Handler::Bound(deepLinks.get(), &PostDeepLink));
  runtime->AddSystem(input.get());
  physics = std::make_unique<PhysicsWorld>(*runtime, content->Project().layers);
  physics->SetGravity(content->Project().gravity);
  runtime->AddSystem(physics.get());
  StartSystems();
  for (auto& callback : startedCallbacks) callback(*this);
  runtime->LoadSceneNow(FirstScene());
  if (openingWindow.valid()) StartDrawing();
}

// --scene names a scene or its file; without it, build index 0.
std::string Application::FirstScene() const {
  const std::string buildList = content->Assets().DisplayPath("build.json");
  if (content->BuildScenes().empty()) throw ContentError::At(buildList, "", "the build list is empty");
  if (options.scene.empty()) return content->SceneNameAt(0);
  const int index = content->FindBuildScene(options.scene);
  if (index < 0)
    throw ContentError::At(buildList, "", "no scene \"" + options.scene + "\" in the build list (it holds " +
                                              content->DescribeBuildList() + ")");
  return content->SceneNameAt(index);
}

void Application::StartPlatformSystems() {
  http = std::make_unique<Http>();
  runtime->AddSystem(http.get());
  runtime->AddSystem(deepLinks.get());
  if (!options.deepLink.empty()) deepLinks->Post(options.deepLink);
}

void Application::FinishRequests() {
  if (http->InFlight() > 0) Log::Info("Waiting for " + std::to_string(http->InFlight()) + " request(s) to finish before exiting");
  http->FinishInFlight();
}

// Said at start-up when this run's progress cannot be kept; the run still plays and fails at exit.
void Application::CheckDataFolder() {
  if (std::string problem = Os::CheckWritableFolder(options.dataDir); !problem.empty())
    progressFailure = "Data folder " + options.dataDir + ": " + problem;
  else if (!folderLock.IsHeld())
    progressFailure = "Data folder " + options.dataDir + ": " + folderLock.Error();
  else if (!prefs->IsLoaded())
    progressFailure = "Data folder " + options.dataDir + ": its preference store could not be read";
  if (!progressFailure.empty()) Log::Error(progressFailure + "; this run's progress will not be saved");
}

// Progress that was not kept makes the run a failure, however well it played.
void Application::SaveProgress() {
  if (!prefs->Save() && progressFailure.empty())
    progressFailure = "Data folder " + options.dataDir + ": the preferences could not be saved";
  if (!progressFailure.empty()) throw std::runtime_error(progressFailure);
}

void Application::StartSystems() {
  // The UI reads the input's events and builds its draw list before the scene is drawn.
  ui = std::make_unique<UiSystem>(*input, content->Project().referenceResolution);
  ui->SetDrawing(!options.headless || !options.screenshot.empty());
  runtime->AddSystem(ui.get());
  tweens = std::make_unique<TweenSystem>();
  runtime->AddSystem(tweens.get());
  AudioSettings sound;
  sound.output = options.headless ? AudioOutput::Silent : AudioOutput::Device;
  audio = std::make_unique<AudioSystem>(sound);
  runtime->AddSystem(audio.get());
  // Headless frames draw nothing; a picture draws its own frame.
  if (options.headless) headlessRenderer = std::make_unique<NullRenderer>();
  // Opening a window and its GL driver takes as long as loading the first scene, so the two
  // go on side by side; the window is taken once the scene stands (StartDrawing).
  else openingWindow = OpenWindowAside(WindowFor(options));
}

void Application::StartDrawing() {
  // The UI font is baked while the window may still be opening, not in the first frame with text.
  Font::Default();
  try {
    windowed = std::make_unique<WindowedDriver>(*input, openingWindow.get(), !options.unpaced);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(std::string(e.what()) + " (with no display, set SDL_VIDEODRIVER=offscreen or run --headless)");
  }
  windowed->GetRenderer().SetUi(&ui->DrawList());
  sceneRenderer = std::make_unique<SceneRenderer>(GetRenderer());
  runtime->AddSystem(sceneRenderer.get());
}

Renderer& Application::GetRenderer() {
  if (windowed) return windowed->GetRenderer();
  return *headlessRenderer;
}

bool Application::LimitReached() const {
  const TimeState& clock = runtime->Clock();
  if (options.frames && static_cast<long>(clock.frameCount) >= *options.frames) return true;
  // Unscaled, so a run that is paused still ends.
  return options.seconds && clock.unscaledTime + 1e-9 >= *options.seconds;
}

void Application::Loop() {
  bool closed = false;
  // A windowed frame's step is the real time between the last two frames shown.
  float delta = HeadlessFrame;
  while (!(closed = runtime->QuitRequested()) && !LimitReached()) {
    if (windowed) {
      closed = !windowed->PumpEvents();
      if (closed) break;
    }
    FitMainCamera(input->GetScreen());
    runtime->Frame(delta);
    if (windowed) {
      delta = windowed->Present();
      drawnFrames.Presented(windowed->GetRenderer().LastFrame());
    }
  }
  if (!options.screenshot.empty()) SaveScreenshot();
  // A limit of the command line ends a measured run; a close is the player's, who may have
  // progress to keep.
  if (closed) input->Close();
}

void Application::RunTool() {
  FitMainCamera(input->GetScreen());
  runtime->Frame(HeadlessFrame);
  toolFailure = tool();
}

void Application::SaveScreenshot() {
  Pixels picture;
  if (windowed) {
    windowed->GetRenderer().DrawIntoPicture();
    TakePicture(windowed->GetRenderer(), picture);
  } else {
    FitMainCamera(input->GetScreen());
    SdlWindow window(OffscreenFor(input->GetScreen()));
    GlRenderer renderer(window.PixelWidth(), window.PixelHeight());
    renderer.SetUi(&ui->DrawList());
    TakePicture(renderer, picture);
  }
  if (!PngImage::Write(options.screenshot, picture)) throw std::runtime_error("cannot write the screenshot " + options.screenshot);
}

nlohmann::ordered_json Application::Summary() const {
  nlohmann::ordered_json summary = nlohmann::ordered_json::object();
  if (!runtime) return summary;
  summary["frames"] = runtime->Clock().frameCount;
  summary["gameSeconds"] = Milliseconds(runtime->Clock().time);
  summary["wallSeconds"] = Milliseconds(runtime->WallSeconds());
  summary["scene"] = runtime->ActiveScene().name;
  for (const auto& writer : summaryWriters) writer(summary);
  if (windowed) drawnFrames.WriteTo(summary);
  return summary;
}

}  // namespace Engine
