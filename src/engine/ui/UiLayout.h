#pragma once
// One layout pass over every live canvas: each active object's rectangle (stored on its
// RectTransform), placement on screen and canvas-group gates, flattened in drawing order
// (canvas order, then depth first: an object before its children, siblings in order).
// Hit tests walk the same list backwards, so what draws on top is hit first.
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/ui/UiGates.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Button;
class Canvas;
class GameObject;
class Graphic;

class UiLayout {
 public:
  UiLayout();

  // Lays out every canvas for a screen of screenSize pixels.
  void Run(Vector2 screenSize, Vector2 referenceResolution);
  // Appends the quads of every enabled graphic, in drawing order.
  void Draw(UiDrawList& list) const;
  // The topmost graphic that catches the pointer at a screen point; null when none does.
  const Graphic* GraphicAt(Vector2 screenPoint) const;
  // The button that the topmost catching graphic belongs to, when it can take a click.
  Button* ButtonAt(Vector2 screenPoint) const;

 private:
  struct Element {
    Graphic* graphic;
    UiRect rect;
    UiPlacement placement;
    UiGates gates;
  };
  void Visit(GameObject& object, const UiRect& parentRect, const UiPlacement& parentPlacement, const UiGates& above);
  static bool CatchesPointer(const Element& element, Vector2 screenPoint);

  std::vector<Canvas*> canvases;
  std::vector<Element> elements;
};

}  // namespace Engine
