// A whole Level 1 run as `zolta --headless --scene Level1 --autopilot --exit-on-state GameOver
// --seed N` plays it, in-process through Engine::Application: content loading, world setup,
// then the autopilot drives until GameOver (or MaxGameSeconds). One iteration is one run, from
// a fresh data folder so no saved progress carries over. Counters:
//   game_s_per_wall_s  game seconds of the run over the wall seconds of Application::Run
//   game_s_per_cpu_s   the same over the process's CPU time (steadier on a busy machine)
//   setup_ms           wall time from entering SetupWorld to entering PreGame
//   allocs_per_frame   heap allocations (operator new and Bullet's) per frame from entering
//                      PreGame to entering GameOver (or the last frame)
//   frames, game_s     the run's length
//   peak_mb            the process's peak resident set so far (ru_maxrss)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "AllocationCounter.h"
#include "engine/app/Application.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "flow/GameStateMachine.h"
#include "vehicles/Autopilot.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
using Zolta::GameState;

constexpr double MaxGameSeconds = 600;

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// What one run measured.
struct RunFigures {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  double gameSeconds = 0;
  double frames = 0;
  double setupMilliseconds = 0;
  double allocationsPerFrame = 0;
};

// Watches the game states and the frames of one run; quits the run on GameOver as
// --exit-on-state GameOver does.
class RunProbe final : public Engine::FrameSystem {
 public:
  RunProbe() { Zolta::GameStateMachine::OnChangeState.Subscribe<&RunProbe::StateChanged>(this); }
  ~RunProbe() override { Zolta::GameStateMachine::OnChangeState.Unsubscribe<&RunProbe::StateChanged>(this); }
  RunProbe(const RunProbe&) = delete;
  RunProbe& operator=(const RunProbe&) = delete;

  // After the frame's updates: the run so far ends here unless GameOver ends it first.
  void Render() override {
    if (counting && !ended) MarkEnd();
  }

  double SetupMilliseconds() const { return std::chrono::duration<double, std::milli>(setupEnd - setupBegin).count(); }
  double AllocationsPerFrame() const {
    unsigned long frames = endFrame - startFrame;
    return frames ? static_cast<double>(endAllocations - startAllocations) / static_cast<double>(frames) : 0;
  }

 private:
  void StateChanged(GameState state) {
    if (state == GameState::SetupWorld) setupBegin = Clock::now();
    if (state == GameState::PreGame && !counting) {
      setupEnd = Clock::now();
      counting = true;
      startAllocations = Bench::AllAllocations();
      startFrame = Engine::Runtime::Current().Clock().frameCount;
    }
    if (state == GameState::GameOver && !ended) {
      MarkEnd();
      ended = true;
      Engine::Runtime::Current().Quit();
    }
  }

  void MarkEnd() {
    endAllocations = Bench::AllAllocations();
    endFrame = Engine::Runtime::Current().Clock().frameCount;
  }

  Clock::time_point setupBegin{};
  Clock::time_point setupEnd{};
  bool counting = false;
  bool ended = false;
  uint64_t startAllocations = 0;
  uint64_t endAllocations = 0;
  unsigned long startFrame = 0;
  unsigned long endFrame = 0;
};

// The program's summary line goes to stdout, where the benchmark's report is; it is not
// wanted there.
class SilencedStdout {
 public:
  SilencedStdout() : saved(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    std::FILE* null = std::fopen("/dev/null", "w");
    if (null) {
      dup2(fileno(null), STDOUT_FILENO);
      std::fclose(null);
    }
  }
  ~SilencedStdout() {
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
  }
  SilencedStdout(const SilencedStdout&) = delete;
  SilencedStdout& operator=(const SilencedStdout&) = delete;

 private:
  int saved;
};

Engine::Options LevelRunOptions(uint64_t seed, const std::filesystem::path& dataDir) {
  Engine::Options options;
  options.headless = true;
  options.scene = "Level1";
  options.autopilot = true;
  options.exitOnState = "GameOver";
  options.seconds = MaxGameSeconds;
  options.seed = seed;
  options.dataDir = dataDir.string();
  return options;
}

RunFigures PlayLevelRun(uint64_t seed, const std::filesystem::path& dataDir) {
  std::filesystem::remove_all(dataDir);
  RunProbe probe;
  RunFigures figures;
  {
    Engine::Application app(LevelRunOptions(seed, dataDir));
    app.OnStarted([&probe](Engine::Application& started) { started.GetRuntime().AddSystem(&probe); });
    Clock::time_point begin = Clock::now();
    double cpuBegin = CpuSeconds();
    int status;
    {
      SilencedStdout quiet;
      status = app.Run();
    }
    figures.wallSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    figures.cpuSeconds = CpuSeconds() - cpuBegin;
    if (status != 0) throw std::runtime_error("the Level 1 run failed with status " + std::to_string(status));
    app.GetRuntime().RemoveSystem(&probe);
    figures.gameSeconds = app.GetRuntime().Clock().time;
    figures.frames = static_cast<double>(app.GetRuntime().Clock().frameCount);
  }
  figures.setupMilliseconds = probe.SetupMilliseconds();
  figures.allocationsPerFrame = probe.AllocationsPerFrame();
  std::filesystem::remove_all(dataDir);
  return figures;
}

void LevelRun(benchmark::State& state) {
  const uint64_t seed = static_cast<uint64_t>(state.range(0));
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("zolta-level-run-bench-" + std::to_string(getpid()));
  Bench::BulletAllocationCounting countBullet;
  Engine::Log::SetConsole(false);
  const bool wasEngaged = Zolta::Autopilot::Engaged;
  Zolta::Autopilot::Engaged = true;
  RunFigures total;
  for (auto _ : state) {
    RunFigures run = PlayLevelRun(seed, dataDir);
    state.SetIterationTime(run.wallSeconds);
    total.wallSeconds += run.wallSeconds;
    total.cpuSeconds += run.cpuSeconds;
    total.gameSeconds += run.gameSeconds;
    total.frames += run.frames;
    total.setupMilliseconds += run.setupMilliseconds;
    total.allocationsPerFrame += run.allocationsPerFrame;
  }
  Zolta::Autopilot::Engaged = wasEngaged;
  Engine::Log::SetConsole(true);
  const double runs = static_cast<double>(state.iterations());
  state.counters["game_s_per_wall_s"] = total.gameSeconds / total.wallSeconds;
  state.counters["game_s_per_cpu_s"] = total.gameSeconds / total.cpuSeconds;
  state.counters["setup_ms"] = total.setupMilliseconds / runs;
  state.counters["allocs_per_frame"] = total.allocationsPerFrame / runs;
  state.counters["frames"] = total.frames / runs;
  state.counters["game_s"] = total.gameSeconds / runs;
  state.counters["peak_mb"] = PeakResidentMegabytes();
}

}  // namespace

BENCHMARK(LevelRun)->ArgName("seed")->DenseRange(1, 3)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
