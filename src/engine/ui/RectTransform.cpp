/*
 * Reads a rectangle's fields from content, resolves them against a parent rectangle, and stores
 * what the layout pass worked out.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/FieldReader.h"
#include "engine/core/GameObject.h"

namespace Engine {

void RectTransform::ReadRectKey(GameObject& object, const JsonNode& value, const Where& where) {
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) rect = object.AddComponent<RectTransform>();
  ReadContext context{"", nullptr, nullptr, &object};
  FieldReader reader(value, context, where.Then("#rect"));
  if (!value.is_object()) reader.Fail("rect", "expected an object");
  rect->VisitFields(reader);
  reader.CheckAllConsumed();
}

// For a parent spanning x 0 to 1000, anchors 0 and 1, sizeDelta -40, pivot 0.5 and position 0, the
// size is 960 and the pivot point 500, so the result spans 20 to 980.
UiRect RectTransform::RectIn(const UiRect& parent) const {
  Vector2 parentSize = parent.Size();
  Vector2 anchorLow = parent.min + parentSize * anchorMin;
  Vector2 anchorHigh = parent.min + parentSize * anchorMax;
  Vector2 size = anchorHigh - anchorLow + sizeDelta;
  Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
  Vector2 min = pivotPoint - size * pivot;
  return {min, min + size};
}

Vector2 RectTransform::PivotIn(const UiRect& parent) const {
  UiRect rect = RectIn(parent);
  return rect.min + rect.Size() * pivot;
}

// The screen rectangle is derived here, so it always matches the stored local rectangle and
// placement.
void RectTransform::SetLayout(const UiRect& local, const UiPlacement& toScreen) {
  localRect = local;
  placement = toScreen;
  screenRect = toScreen.Apply(local);
}

}  // namespace Engine
