#pragma once
// The rectangle of a UI object, beside its Transform: anchors (fractions of the parent's
// rectangle), the anchored position of the pivot relative to the anchors, the size beyond
// the anchors' span, and the pivot (a fraction of the own rectangle). Content sets it with
// the object key "rect"; the object's Transform still gives the local scale (about the
// pivot) and the sibling order. UI placement ignores the Transform's position and rotation:
// for a UI object the anchored position is its position. The layout pass of the UiSystem
// stores the results (LocalRect, ScreenRect).
#include <string>

#include "engine/content/JsonTree.h"
#include "engine/content/Where.h"
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class RectTransform final : public Component {
  ENGINE_COMPONENT(RectTransform, "Engine.RectTransform")
 public:
  template <class V>
  void Reflect(V& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
    v("pivot", pivot);
  }

  // The object key "rect": {...} sets the fields of the object's RectTransform (added when
  // missing, so a prefab placement overrides only the keys it names).
  static void ReadRectKey(GameObject& object, const JsonNode& value, const Where& where);

  // This rectangle within a parent rectangle, in the parent's layout units.
  UiRect RectIn(const UiRect& parent) const;
  // Pivot point of RectIn(parent).
  Vector2 PivotIn(const UiRect& parent) const;

  // From the last layout: the rectangle in its parent's layout units, its size, and where it
  // lies on screen in pixels (local scale of it and its ancestors included).
  const UiRect& LocalRect() const { return localRect; }
  Vector2 Size() const { return localRect.Size(); }
  const UiRect& ScreenRect() const { return screenRect; }
  const UiPlacement& Placement() const { return placement; }
  void SetLayout(const UiRect& local, const UiPlacement& toScreen);

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

 private:
  UiRect localRect;
  UiRect screenRect;
  UiPlacement placement;
};

}  // namespace Engine
