#pragma once
// Coroutines (C++20) owned by the behaviour that started them:
//   co_await WaitForSeconds(s);  co_await NextFrame();  co_await WaitForEndOfFrame();
//   co_await WaitUntil([&] { return ready; });  co_await OtherSequence();
// Frames come from a pool, so starting one during a run allocates nothing after warm-up.
// An exception thrown in a coroutine reaches the coroutine that awaits it, as from a call;
// one that leaves the outermost coroutine ends that coroutine alone, with an error in the log.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <vector>

namespace Engine {

class Behaviour;
class CoroutineScheduler;
struct CoroutineTask;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);

    void WaitFor(WaitKind kind);
    CoroutineTask* task = nullptr;
    Handle parent;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    uint64_t waitFrame = 0;
    uint64_t waitTick = 0;
    bool (*predicate)(void*) = nullptr;
    void* predicateContext = nullptr;
    std::exception_ptr failure;  // what ended the coroutine, if an exception did
  };

  Coroutine() = default;
  explicit Coroutine(Handle handle) : handle(handle) {}
  Coroutine(Coroutine&& other) noexcept : handle(other.handle) { other.handle = {}; }
  Coroutine& operator=(Coroutine&& other) noexcept;
  ~Coroutine();

  // Awaiting a coroutine runs it at once; the awaiting one resumes when it finishes.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;
  };
  NestedAwaiter operator co_await() const& noexcept { return {handle}; }

  Handle Release() {
    Handle h = handle;
    handle = {};
    return h;
  }

 private:
  Handle handle;
};

struct WaitForSeconds {
  explicit WaitForSeconds(float seconds) : seconds(seconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept { h.promise().WaitFor(WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept { h.promise().WaitFor(WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

// Checked once per frame, after Update; ready at once when the predicate already holds.
template <class Predicate>
struct WaitUntil {
  explicit WaitUntil(Predicate predicate) : predicate(std::move(predicate)) {}
  Predicate predicate;
  bool await_ready() { return predicate(); }
  void await_suspend(Coroutine::Handle h) noexcept {
    h.promise().predicate = [](void* self) { return static_cast<WaitUntil*>(self)->predicate(); };
    h.promise().predicateContext = this;
    h.promise().WaitFor(WaitKind::Until);
  }
  void await_resume() const noexcept {}
};

struct CoroutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no coroutine
};

struct CoroutineTask {
  Coroutine::Handle root;
  Coroutine::Handle leaf;  // the innermost running coroutine
  const Behaviour* owner = nullptr;
  CoroutineScheduler* scheduler = nullptr;
  uint32_t generation = 1;
  bool alive = false;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

// Runs the coroutines of one Runtime; the frame calls the two Resume phases.
class CoroutineScheduler {
 public:
  CoroutineScheduler();
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  CoroutineHandle Start(const Behaviour* owner, Coroutine coroutine);
  void Stop(CoroutineHandle handle);
  void StopAll(const Behaviour* owner);
  bool IsRunning(CoroutineHandle handle) const;
  size_t RunningCount() const;

  void SetClock(uint64_t frame, double time) {
    currentFrame = frame;
    currentTime = time;
  }
  // Waits for seconds, for the next frame and until a condition.
  void ResumeFrameWaits();
  void ResumeEndOfFrame();

  uint64_t Frame() const { return currentFrame; }
  double Now() const { return currentTime; }
  uint64_t Tick() const { return tick; }

 private:
  void Resume(uint32_t index);
  void Release(uint32_t index);
  bool IsReady(const Coroutine::promise_type& leaf, bool endOfFrame, uint64_t phaseTick) const;

  std::deque<CoroutineTask> tasks;  // stable addresses: frames point at their task
  std::vector<uint32_t> freeTasks;
  uint64_t currentFrame = 0;
  double currentTime = 0;
  uint64_t tick = 1;
};

}  // namespace Engine
