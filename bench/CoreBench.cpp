// The engine core's frame budget: updates, coroutines and events, with allocations counted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace {

constexpr float FrameDelta = 1.0f / 60.0f;

// A little work per Update, as a typical game behaviour does.
class Oscillator : public Engine::Behaviour {
  ENGINE_COMPONENT(Oscillator, "Bench.Oscillator")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
  float value = 0;

 protected:
  void Update() override {
    phase += Engine::Time::DeltaTime();
    // Half the new sine and half the previous value: starting from 0, it stays within -1 and 1.
    value = std::sin(phase) * 0.5f + value * 0.5f;
  }

 private:
  float phase = 0;
};

Engine::Coroutine WaitForTheFrameToEnd() { co_await Engine::WaitForEndOfFrame(); }

// Waits in two stages: it resumes on the next frame, then hands over to a child coroutine and
// finishes only once that one has passed the end of the frame.
Engine::Coroutine NestedShortLived() {
  co_await Engine::NextFrame();
  co_await WaitForTheFrameToEnd();
}

// Starts one coroutine every frame; each lives one frame and a bit, through a nested wait.
class CoroutineSpawner : public Engine::Behaviour {
  ENGINE_COMPONENT(CoroutineSpawner, "Bench.CoroutineSpawner")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

 protected:
  void Update() override { StartCoroutine(NestedShortLived()); }
};

// Runs two seconds of game time (120 frames of 1/60 s) so that first-use allocations and buffer
// growth fall before the callers read the allocation count.
void WarmUp(Engine::Runtime& runtime) { runtime.StepFrames(120, FrameDelta); }

void FrameOfThousandObjects(benchmark::State& state) {
  Engine::Runtime runtime;
  for (int i = 0; i < 1000; ++i) {
    Engine::GameObject* object = runtime.CreateGameObject("Object");
    // Enables every other component across the whole set: object 0 gets its first and third,
    // object 1 only its second, and so on, which makes 1500 of 3000 enabled.
    for (int b = 0; b < 3; ++b) object->AddComponent<Oscillator>()->SetEnabled((i * 3 + b) % 2 == 0);
  }
  WarmUp(runtime);
  // Read after the warm-up and right before the loop; anything allocated between this line and the
  // report is charged to the frames.
  uint64_t before = Bench::Allocations();
  for (auto _ : state) runtime.Frame(FrameDelta);
  state.counters["allocs/frame"] = Bench::AllocationsPerIteration(before, state);
}
BENCHMARK(FrameOfThousandObjects)->Unit(benchmark::kMicrosecond);

void CoroutineStartedAndFinishedEachFrame(benchmark::State& state) {
  Engine::Runtime runtime;
  runtime.CreateGameObject("Spawner")->AddComponent<CoroutineSpawner>();
  WarmUp(runtime);
  uint64_t before = Bench::Allocations();
  for (auto _ : state) runtime.Frame(FrameDelta);
  state.counters["allocs/frame"] = Bench::AllocationsPerIteration(before, state);
  // Shows whether finished coroutines are let go: one starts each frame, so a count that grew with
  // the iterations would mean they pile up.
  state.counters["running"] = static_cast<double>(runtime.Coroutines().RunningCount());
}
BENCHMARK(CoroutineStartedAndFinishedEachFrame)->Unit(benchmark::kMicrosecond);

struct Handler {
  int sum = 0;
  void Add(int value) { sum += value; }
};

void RaiseWithTenHandlers(benchmark::State& state) {
  Engine::Event<int> event;
  // Sized once and never grown, because the event is given the address of each element and a
  // reallocation would leave those pointers dangling.
  std::vector<Handler> handlers(10);
  for (Handler& handler : handlers) event.Subscribe<&Handler::Add>(&handler);
  event.Raise(0);  // the raise's scratch list gets its capacity
  uint64_t before = Bench::Allocations();
  int value = 0;
  for (auto _ : state) {
    event.Raise(++value);
    // Makes the result observable, so the compiler can't drop the handlers' additions.
    benchmark::DoNotOptimize(handlers.front().sum);
  }
  state.counters["allocs/raise"] = Bench::AllocationsPerIteration(before, state);
}
BENCHMARK(RaiseWithTenHandlers);

}  // namespace
