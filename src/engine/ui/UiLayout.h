#pragma once
// One layout pass over every live canvas: each active object's rectangle (stored on its
// RectTransform), placement on screen and canvas-group gates, flattened in drawing order
// (canvas order, then depth first: an object before its children, siblings in order).
// Hit tests walk the same list backwards, so what draws on top is hit first. The keyboard's
// questions (which buttons can take the focus, in which order) are answered from it too.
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
  // Appends the quads of every enabled graphic, in drawing order; the graphic of the
  // highlighted button's own object is blended towards the button's focusColor.
  void Draw(UiDrawList& list, const Button* highlighted = nullptr) const;
  // The topmost graphic that catches the pointer at a screen point; null when none does.
  const Graphic* GraphicAt(Vector2 screenPoint) const;
  // The button that the topmost catching graphic belongs to, when it can take a click.
  Button* ButtonAt(Vector2 screenPoint) const;

  // Whether the keyboard may act on the button: the pointer could press it at its centre
  // (it takes input and nothing covers it) and it is drawn (alpha above 0).
  bool CanFocus(const Button& button) const;
  // The next button after from (step 1) or before it (step -1) in drawing order that can
  // take the focus, wrapping around; from the start or the end when from is null or gone.
  Button* StepFocus(const Button* from, int step) const;
  // The topmost button marked isDefault that can take the focus; null when none can.
  Button* DefaultButton() const;
  // Whether any laid-out button that takes part (active and enabled) is marked isDefault.
  bool HasDefaultButton() const;

 private:
  struct Element {
    Graphic* graphic;
    Button* button;
    UiRect rect;
    UiPlacement placement;
    UiGates gates;
  };
  void Visit(GameObject& object, const UiRect& parentRect, const UiPlacement& parentPlacement, const UiGates& above);
  static bool CatchesPointer(const Element& element, Vector2 screenPoint);
  bool CanFocus(const Element& element) const;
  // The index of the button's element; elements.size() when it has none.
  size_t IndexOf(const Button* button) const;

  std::vector<Canvas*> canvases;
  std::vector<Element> elements;
};

}  // namespace Engine
