/*
 * Runs coroutines as tasks in numbered slots and resumes them at two points of a frame. Start
 * takes over a coroutine's frame, puts it in a slot and runs it up to its first wait; after that
 * ResumeFrameWaits and ResumeEndOfFrame scan the slots and resume the tasks whose innermost
 * coroutine, the leaf, is ready. A co_await on another coroutine moves the leaf down to the child,
 * and the child's end moves it back up. Readiness is judged against the clock, so SetClock has to
 * run before a frame's resume phases.
 */
#include "engine/core/Coroutine.h"

#include <cstddef>
#include <new>
#include <string>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// Coroutine frames come from a pool, so starting one mid-run allocates nothing. The pool
// is never destroyed: a coroutine destroyed during exit still hands its frame back.
BlockPool& Pool() {
  static BlockPool* pool = new BlockPool(4 * 1024, 256 * 1024);
  return *pool;
}

// Slack for floating-point rounding: a wait due at 1.0 resumes at 0.9999995 instead of one frame
// later.
constexpr double TimeEpsilon = 1e-6;

std::string Describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is no std::exception";
  }
}

}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }
void Coroutine::promise_type::operator delete(void* frame, std::size_t size) { Pool().Deallocate(frame, size); }

// Kept, not rethrown: the coroutine goes on to its final suspend, and the failure surfaces in the
// parent's await_resume or, for a root, in Resume.
void Coroutine::promise_type::unhandled_exception() { failure = std::current_exception(); }

void Coroutine::promise_type::WaitFor(WaitKind kind) {
  wait = kind;
  if (task) {
    // These stamps let IsReady tell a wait begun in the current frame or phase from an older one.
    waitFrame = task->scheduler->Frame();
    waitTick = task->scheduler->Tick();
  }
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
  Coroutine::promise_type& p = h.promise();
  p.WaitFor(WaitKind::Seconds);
  p.resumeAt = (p.task ? p.task->scheduler->Now() : 0.0) + seconds;
}

// Hands control straight to the parent, without a trip through the scheduler. The finished frame
// is not destroyed here, since its failure is still to be read. A root sets only the flag, and the
// no-op handle returns control to Resume.
std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& p = finished.promise();
  if (p.parent) {
    if (p.task) p.task->leaf = p.parent;
    return p.parent;
  }
  if (p.task) p.task->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Coroutine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& c = child.promise();
  c.parent = parent;
  // The child inherits the task so that its own waits find the scheduler; as the leaf it is what a
  // later phase resumes.
  c.task = parent.promise().task;
  if (c.task) c.task->leaf = child;
  return child;
}

void Coroutine::NestedAwaiter::await_resume() const {
  if (child && child.promise().failure) std::rethrow_exception(child.promise().failure);
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = other.handle;
    other.handle = {};
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle) handle.destroy();
}

CoroutineScheduler::CoroutineScheduler() {
  tasks.emplace_back();  // index 0 is never used
  // Ending coroutines mid-run should not grow the free list.
  freeTasks.reserve(256);
}

CoroutineScheduler::~CoroutineScheduler() {
  for (uint32_t i = 1; i < tasks.size(); ++i)
    if (tasks[i].alive) tasks[i].root.destroy();
}

CoroutineHandle CoroutineScheduler::Start(const Behaviour* owner, Coroutine coroutine) {
  Coroutine::Handle root = coroutine.Release();
  if (!root) return {};
  uint32_t index;
  if (freeTasks.empty()) {
    index = static_cast<uint32_t>(tasks.size());
    tasks.emplace_back();
  } else {
    index = freeTasks.back();
    freeTasks.pop_back();
  }
  CoroutineTask& t = tasks[index];
  t.root = root;
  t.leaf = root;
  t.owner = owner;
  t.scheduler = this;
  t.alive = true;
  t.running = false;
  t.finished = false;
  t.stopRequested = false;
  root.promise().task = &t;
  // Taken before Resume: a coroutine that ends at once bumps the generation, so the handle
  // returned is already stale.
  CoroutineHandle handle{index, t.generation};
  Resume(index);
  return handle;
}

void CoroutineScheduler::Resume(uint32_t index) {
  CoroutineTask& t = tasks[index];
  t.running = true;
  t.leaf.promise().wait = WaitKind::None;
  // This may start other coroutines and grow tasks; t stays valid because a deque does not move
  // its elements on emplace_back.
  t.leaf.resume();
  t.running = false;
  // Logged, not rethrown: one sequence that failed does not take the frame and the run down.
  if (t.finished && t.root.promise().failure)
    Log::Error("A coroutine ended with an exception: " + Describe(t.root.promise().failure), t.owner);
  if (t.finished || t.stopRequested) Release(index);
}

void CoroutineScheduler::Release(uint32_t index) {
  CoroutineTask& t = tasks[index];
  // Copied out because the slot is cleared and freed first: destructors run by destroy may call
  // back into the scheduler and must find this task gone.
  Coroutine::Handle root = t.root;
  t.alive = false;
  t.root = {};
  t.leaf = {};
  t.owner = nullptr;
  // Makes older handles stale: {5, 1} no longer matches once slot 5 is at generation 2. 0 is
  // skipped on wrap-around because it marks a handle without a coroutine.
  if (++t.generation == 0) t.generation = 1;
  freeTasks.push_back(index);
  root.destroy();  // destroys nested children held in its frame
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
  if (!IsRunning(handle)) return;
  CoroutineTask& t = tasks[handle.index];
  // A frame must not be destroyed while it executes, so a coroutine that stops itself is released
  // by Resume once it suspends or ends.
  if (t.running) t.stopRequested = true;
  else Release(handle.index);
}

void CoroutineScheduler::StopAll(const Behaviour* owner) {
  for (uint32_t i = 1; i < tasks.size(); ++i) {
    CoroutineTask& t = tasks[i];
    if (!t.alive || t.owner != owner) continue;
    if (t.running) t.stopRequested = true;
    else Release(i);
  }
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
  if (handle.index == 0 || handle.index >= tasks.size()) return false;
  const CoroutineTask& t = tasks[handle.index];
  return t.alive && !t.stopRequested && t.generation == handle.generation;
}

size_t CoroutineScheduler::RunningCount() const {
  size_t n = 0;
  for (uint32_t i = 1; i < tasks.size(); ++i)
    if (tasks[i].alive && !tasks[i].stopRequested) ++n;
  return n;
}

bool CoroutineScheduler::IsReady(const Coroutine::promise_type& leaf, bool endOfFrame, uint64_t phaseTick) const {
  // A wait begun inside this phase carries waitTick equal to phaseTick and is left for the next
  // frame's phase. With phaseTick 4, waits stamped 2 or 3 resume and one stamped 4 does not.
  if (endOfFrame) return leaf.wait == WaitKind::EndOfFrame && leaf.waitTick < phaseTick;
  if (leaf.waitFrame >= currentFrame) return false;  // waits begun this frame resume next frame
  switch (leaf.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return currentTime + TimeEpsilon >= leaf.resumeAt;
    case WaitKind::Until: return leaf.predicate(leaf.predicateContext);
    default: return false;
  }
}

void CoroutineScheduler::ResumeFrameWaits() {
  uint64_t phaseTick = ++tick;
  size_t count = tasks.size();  // coroutines started during this phase wait for the next frame
  // A coroutine started in a reused slot can still be reached by this loop, but its waitFrame
  // equals the current frame, so IsReady turns it down.
  for (uint32_t i = 1; i < count; ++i) {
    if (!tasks[i].alive || tasks[i].running) continue;
    if (IsReady(tasks[i].leaf.promise(), false, phaseTick)) Resume(i);
  }
  ++tick;
}

void CoroutineScheduler::ResumeEndOfFrame() {
  uint64_t phaseTick = ++tick;
  size_t count = tasks.size();
  for (uint32_t i = 1; i < count; ++i) {
    if (!tasks[i].alive || tasks[i].running) continue;
    if (IsReady(tasks[i].leaf.promise(), true, phaseTick)) Resume(i);
  }
  ++tick;
}

}  // namespace Engine
