#pragma once
// Individual touches as the input backends feed them, with per-frame phases: a touch is
// Began in its first frame, then Moved or Stationary each frame, Ended or Canceled in its
// last, and gone the frame after. Its first frame shows it at its start point; a move or end
// within that frame shows in the next one, so every touch is seen beginning where it began.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Engine {

enum class TouchPhase : int32_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int64_t id = 0;
  TouchPhase phase = TouchPhase::Canceled;
  Vector2 position{0, 0};       // pixels from the bottom-left corner, y up
  Vector2 startPosition{0, 0};  // where it began
  double startTime = 0;         // unscaled game seconds at its beginning
};

// Controls a touchscreen offers to bindings.
enum class TouchControl : int32_t { PrimaryTap };

class Touchscreen {
 public:
  static constexpr size_t MaxTouches = 10;  // further fingers are ignored
  // A tap: the primary touch ends no later than this and no farther than the tap radius.
  static constexpr double TapSeconds = 0.2;

  // Start of a frame at unscaled time now: ended touches go, the others become stationary,
  // and what happened to a touch in the frame it began shows now.
  void BeginFrame(double now);
  void Begin(int64_t id, Vector2 position, double now);
  void Move(int64_t id, Vector2 position);
  // phase is Ended or Canceled.
  void End(int64_t id, Vector2 position, TouchPhase phase, double now);

  void SetTapRadius(float pixels) { tapRadius = pixels; }
  // Touches of this frame in the order they began, the ended ones included.
  size_t Count() const { return count; }
  const Touch& Get(size_t index) const { return slots[index].touch; }
  // True in the frame the primary touch (the first to begin while none was down) ended as a tap.
  bool PrimaryTapped() const { return primaryTapped; }

 private:
  struct Slot {
    Touch touch;
    bool deferred = false;  // moved or ended in the frame it began
    TouchPhase deferredPhase = TouchPhase::Moved;
    Vector2 deferredPosition{0, 0};
  };
  static bool IsLive(const Slot& slot);
  Slot* FindLive(int64_t id);
  void Defer(Slot& slot, TouchPhase phase, Vector2 position);
  void Finish(Slot& slot, TouchPhase phase, double now);
  void RemoveFinished();

  std::array<Slot, MaxTouches> slots{};
  size_t count = 0;
  bool hasPrimary = false;
  int64_t primaryId = 0;
  bool primaryTapped = false;
  float tapRadius = 10;
};

}  // namespace Engine

ENGINE_ENUM(Engine::TouchPhase, {"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4});
