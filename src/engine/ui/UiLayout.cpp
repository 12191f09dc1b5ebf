/*
 * Run flattens the canvas trees into elements, and drawing, hit tests and focus questions all read
 * that list. Run therefore has to come first, and again once objects have changed, because the
 * elements hold plain pointers and rectangles from the last pass. Keyboard focus is built on the
 * pointer test: a button qualifies when a hit at its centre leads back to it.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
constexpr size_t ReservedElements = 1024;

// A canvas below another canvas is laid out as part of that one.
bool IsNested(const Canvas& canvas) {
  // The search starts at the parent so that the canvas does not find itself.
  const Transform* parent = canvas.transform().Parent();
  return parent && parent->gameObject().GetComponentInParent<Canvas>() != nullptr;
}
}  // namespace

UiLayout::UiLayout() {
  canvases.reserve(16);
  elements.reserve(ReservedElements);
}

void UiLayout::Run(Vector2 screenSize, Vector2 referenceResolution) {
  elements.clear();
  Canvas::Ordered(canvases);
  for (Canvas* canvas : canvases) {
    // Its objects are reached through the outer canvas's children; laying it out here too would
    // list them twice.
    if (IsNested(*canvas)) continue;
    float factor = canvas->ScaleFactor(screenSize, referenceResolution);
    // Layout units are pixels divided by factor: at factor 2 a 1920 pixel wide screen is 960
    // units, and toScreen multiplies them back.
    UiRect screenRect{{0, 0}, screenSize / factor};
    UiPlacement toScreen{{0, 0}, {factor, factor}};
    GameObject& root = canvas->gameObject();
    // The canvas's own rectangle is the screen, whatever its fields say.
    if (RectTransform* rect = root.GetComponent<RectTransform>()) rect->SetLayout(screenRect, toScreen);
    UiGates gates = UiGates{}.Below(root);
    elements.push_back({root.GetComponent<Graphic>(), root.GetComponent<Button>(), screenRect, toScreen, gates});
    for (Transform* child : root.transform().Children()) Visit(child->gameObject(), screenRect, toScreen, gates);
  }
}

void UiLayout::Visit(GameObject& object, const UiRect& parentRect, const UiPlacement& parentPlacement, const UiGates& above) {
  // Ends the descent, so nothing below an inactive object gets an element or a new rectangle.
  if (!object.ActiveSelf()) return;
  // An object without a RectTransform hands its parent's rectangle and placement on to its
  // children.
  UiRect rect = parentRect;
  UiPlacement placement = parentPlacement;
  if (RectTransform* rectTransform = object.GetComponent<RectTransform>()) {
    rect = rectTransform->RectIn(parentRect);
    Vector3 scale = object.transform().LocalScale();
    // The pivot point stays put on screen: for a rectangle from 100 to 150 with pivot 0.5 and
    // scale 2, under an identity placement, the offset is -125, so 125 maps to 125 and 100 to 75.
    placement = parentPlacement.ScaledAbout(rect.min + rect.Size() * rectTransform->pivot, {scale.x, scale.y});
    rectTransform->SetLayout(rect, placement);
  }
  UiGates gates = above.Below(object);
  elements.push_back({object.GetComponent<Graphic>(), object.GetComponent<Button>(), rect, placement, gates});
  for (Transform* child : object.transform().Children()) Visit(child->gameObject(), rect, placement, gates);
}

void UiLayout::Draw(UiDrawList& list, const Button* highlighted) const {
  for (const Element& element : elements) {
    if (!element.graphic || !element.graphic->IsLive() || element.gates.alpha <= 0) continue;
    // Remembers where this graphic's quads begin, so the highlight tints those and none drawn
    // earlier.
    size_t first = list.Quads().size();
    element.graphic->Draw(list, element.rect, element.placement, element.gates.alpha);
    if (highlighted && element.button == highlighted) list.BlendColorsSince(first, highlighted->focusColor);
  }
}

// Alpha plays no part here: a graphic faded to 0 still catches the pointer unless its group stops
// blocking raycasts.
bool UiLayout::CatchesPointer(const Element& element, Vector2 screenPoint) {
  return element.graphic && element.graphic->IsLive() && element.graphic->raycastTarget && element.gates.blocksRaycasts &&
         element.placement.Apply(element.rect).Contains(screenPoint);
}

const Graphic* UiLayout::GraphicAt(Vector2 screenPoint) const {
  for (size_t i = elements.size(); i-- > 0;)
    if (CatchesPointer(elements[i], screenPoint)) return elements[i].graphic;
  return nullptr;
}

Button* UiLayout::ButtonAt(Vector2 screenPoint) const {
  const Graphic* graphic = GraphicAt(screenPoint);
  if (!graphic) return nullptr;
  Button* button = graphic->GetComponentInParent<Button>();
  // The topmost graphic decides alone: if it has no button, or one that takes no input, nothing
  // beneath it is tried.
  return button && button->IsInteractable() ? button : nullptr;
}

bool UiLayout::CanFocus(const Element& element) const {
  // The alpha test is needed because the hit test ignores alpha.
  return element.button && element.gates.alpha > 0 &&
         ButtonAt(element.placement.Apply(element.rect).Center()) == element.button;
}

bool UiLayout::CanFocus(const Button& button) const {
  size_t index = IndexOf(&button);
  return index < elements.size() && CanFocus(elements[index]);
}

size_t UiLayout::IndexOf(const Button* button) const {
  // The null check matters: elements without a button store null, and a search for null would
  // match the first of them.
  for (size_t i = 0; button && i < elements.size(); ++i)
    if (elements[i].button == button) return i;
  return elements.size();
}

Button* UiLayout::StepFocus(const Button* from, int step) const {
  const size_t count = elements.size();
  if (count == 0) return nullptr;
  size_t start = IndexOf(from);
  // From nowhere, the first step lands on the first (or the last) element.
  if (start == count) start = step > 0 ? count - 1 : 0;
  for (size_t n = 1; n <= count; ++n) {
    // Visits every element once and the start last, so a lone focusable button is found again.
    // With 4 elements and start 1, step 1 visits 2, 3, 0, 1 and step -1 visits 0, 3, 2, 1. Adding
    // count first keeps the unsigned subtraction from wrapping.
    size_t i = step > 0 ? (start + n) % count : (start + count - n % count) % count;
    if (CanFocus(elements[i])) return elements[i].button;
  }
  return nullptr;
}

Button* UiLayout::DefaultButton() const {
  for (size_t i = elements.size(); i-- > 0;)
    if (elements[i].button && elements[i].button->isDefault && CanFocus(elements[i])) return elements[i].button;
  return nullptr;
}

// Does not ask CanFocus, so a default button that is covered or faded out still counts.
bool UiLayout::HasDefaultButton() const {
  for (const Element& element : elements)
    if (element.button && element.button->isDefault && element.button->IsLive()) return true;
  return false;
}

}  // namespace Engine
