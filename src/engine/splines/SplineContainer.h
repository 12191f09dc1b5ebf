#pragma once
// SplineContainer: one or more splines in the frame of the object it sits on. Edits made
// through it (a knot set, added or removed) measure the spline again and raise the global
// Changed event; fields loaded from content or copied are measured in OnValidate.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/splines/Spline.h"

namespace Engine {

enum class SplineModification { KnotSet, KnotAdded, KnotRemoved };

class SplineContainer final : public Component {
  ENGINE_COMPONENT(SplineContainer, "Engine.SplineContainer")
 public:
  // Any edit of any container's spline: the spline, the knot's index, what was done.
  static inline Event<const Spline&, int, SplineModification> Changed;

  template <class V>
  void Reflect(V& v) {
    v("splines", splines);
  }

  const std::vector<Spline>& Splines() const { return splines; }
  // The first spline, the one users take when they name none; null when there is none.
  const Spline* MainSpline() const { return splines.empty() ? nullptr : &splines.front(); }
  // A new empty spline at the end; its index.
  int AddSpline(bool closed = false);

  // Out-of-range indices change nothing.
  void SetKnot(int spline, int knot, const BezierKnot& value);
  // At index (the end when index is -1 or past it).
  void AddKnot(int spline, const BezierKnot& value, int index = -1);
  void RemoveKnot(int spline, int knot);

  // In the container's frame, and in the world through the object's transform.
  SplineSample EvaluateLocal(int spline, float t) const;
  SplineSample Evaluate(int spline, float t) const;
  // Arc length in the container's frame; in the world when the scale is uniform (a container
  // scaled unevenly is measured anew in the world on every call).
  float LocalLength(int spline) const;
  float Length(int spline) const;

  void OnValidate() override;

 private:
  bool HasSpline(int spline) const { return spline >= 0 && spline < static_cast<int>(splines.size()); }
  void Edited(int spline, int knot, SplineModification kind);

  std::vector<Spline> splines;
};

}  // namespace Engine
