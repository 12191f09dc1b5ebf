/*
 * Connects input, layout, focus and drawing. ProcessInput runs mouse, touches and keys in that
 * order: a press remembers the button under it, and a release over the same button clicks it.
 * Render lays out anew and fills the draw list. Both use the one layout member, as do the public
 * queries, so a result describes the moment of its last pass.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

UiSystem::UiSystem(InputSystem& input, Vector2 referenceResolution)
    : input(input), referenceResolution(referenceResolution), decoding(std::in_place) {
  input.Script().SetHandler(InputScript::Request::Tap, InputScript::Handler::Member<&UiSystem::TapScripted>(this));
}

// The handler holds this object's address, so it must go before the object does.
UiSystem::~UiSystem() { input.Script().ClearHandler(InputScript::Request::Tap); }

// decoding exists only while drawing is on; enabling twice keeps the one already there.
void UiSystem::SetDrawing(bool enabled) {
  drawing = enabled;
  if (!enabled)
    decoding.reset();
  else if (!decoding)
    decoding.emplace();
}

// Callers must expect null, as when no runtime exists.
UiSystem* UiSystem::Current() { return Runtime::Exists() ? Runtime::Current().FindSystem<UiSystem>() : nullptr; }

Vector2 UiSystem::ScreenSize() const {
  const ScreenMetrics& screen = input.GetScreen();
  // Before a screen size is known the reference resolution stands in, so layout never divides up
  // an empty screen.
  if (screen.width <= 0 || screen.height <= 0) return referenceResolution;
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

void UiSystem::Layout() { layout.Run(ScreenSize(), referenceResolution); }

void UiSystem::ProcessInput() {
  // Makes the first hit test or UI key of this pass lay out anew.
  laidOutForInput = false;
  TrackMouse();
  TrackTouches();
  TrackKeys();
}

const UiLayout& UiSystem::InputLayout() {
  // Only hit tests and keys need this moment's layout, once per input pass; without a press,
  // a release or a key the last Render's stands (a layout pass costs as much as the rest of a
  // headless frame).
  if (!laidOutForInput) Layout();
  laidOutForInput = true;
  return layout;
}

Button* UiSystem::InputHit(Vector2 screenPoint) { return InputLayout().ButtonAt(screenPoint); }

void UiSystem::Render() {
  // With drawing off the layout is not run either, and the draw list keeps its last content.
  if (!drawing) return;
  Layout();
  drawList.Clear(ScreenSize());
  layout.Draw(drawList, focus.Highlighted(layout));
}

// Forgets pending presses, so lifting a finger or the mouse button after the unload clicks nothing
// that was pressed before it.
void UiSystem::SceneUnloaded() {
  mousePress.Reset();
  for (Press& press : touchPresses) press = Press{};
  focus.Reset();
}

// Like the other public queries, this pays for a full layout pass, because objects may have
// changed since the last one.
Button* UiSystem::ButtonAt(Vector2 screenPoint) {
  Layout();
  return layout.ButtonAt(screenPoint);
}

const Graphic* UiSystem::GraphicAt(Vector2 screenPoint) {
  Layout();
  return layout.GraphicAt(screenPoint);
}

Button* UiSystem::FocusedButton() {
  Layout();
  return focus.Current(layout);
}

Button* UiSystem::DefaultButton() {
  Layout();
  return layout.DefaultButton();
}

bool UiSystem::HasDefaultButton() {
  Layout();
  return layout.HasDefaultButton();
}

void UiSystem::TrackMouse() {
  constexpr InputControl LeftButton{InputDevice::Mouse, static_cast<int32_t>(MouseButton::LeftButton)};
  // Changes are taken in order, each with its own pointer position, so a press and release within
  // one frame still click.
  for (const ControlChange& change : input.Changes()) {
    if (change.control != LeftButton) continue;
    if (change.down) {
      focus.PointerPressed();
      // A press over no button stores null, which makes the matching release do nothing.
      mousePress.Set(InputHit(change.pointer));
    } else {
      Release(mousePress, change.pointer);
    }
  }
}

void UiSystem::TrackKeys() {
  const bool typing = input.IsTextInputActive();
  // Wants is asked first so that a frame without a UI key costs no layout pass.
  if (UiFocus::Wants(input.Changes(), typing)) focus.HandleKeys(input.Changes(), InputLayout(), typing);
}

void UiSystem::TrackTouches() {
  const Touchscreen& touches = input.GetTouchscreen();
  for (size_t i = 0; i < touches.Count(); ++i) {
    const Touch& touch = touches.Get(i);
    // A mouse drag is a touch too, for swipes; the mouse's own press and release click.
    if (touch.id == SdlInputBackend::MouseTouchId) continue;
    if (touch.phase == TouchPhase::Began) {
      focus.PointerPressed();
      // With every slot held the new touch is dropped; its end then finds no press and is skipped.
      if (Press* press = FreePress()) *press = {touch.id, RefBase(InputHit(touch.position)), true};
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      Press* press = FindPress(touch.id);
      if (!press) continue;
      // A cancelled touch frees its slot without a click.
      if (touch.phase == TouchPhase::Ended) Release(press->button, touch.position);
      *press = Press{};
    }
  }
}

UiSystem::Press* UiSystem::FindPress(int64_t touchId) {
  for (Press& press : touchPresses)
    if (press.held && press.touchId == touchId) return &press;
  return nullptr;
}

// held marks a slot as taken, not the button: a finger that hit nothing still occupies one, with a
// null button.
UiSystem::Press* UiSystem::FreePress() {
  for (Press& press : touchPresses)
    if (!press.held) return &press;
  return nullptr;
}

// Clicks only if the release lands on the button that was pressed, so sliding off calls it off and
// sliding back restores it. The press is cleared before Click, so whatever the click sets off
// finds none pending.
void UiSystem::Release(RefBase& pressed, Vector2 position) {
  Object* button = pressed.GetObject();
  pressed.Reset();
  if (button && InputHit(position) == button) static_cast<Button*>(button)->Click();
}

// True means the tap was sent, not that a button took it.
bool UiSystem::TapOnScreen(const GameObject& object) {
  const RectTransform* rect = object.GetComponent<RectTransform>();
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (!rect || !canvas || !canvas->IsLive() || !object.ActiveInHierarchy()) {
    Log::Warning("UI tap: \"" + object.Path() + "\" is not on screen", &object);
    return false;
  }
  // Must run before ScreenRect is read, as the pass is what stores the rectangle and its
  // placement.
  Layout();
  const Vector2 centre = rect->ScreenRect().Center();
  // Goes in as input at that point and does not call Click, so whatever covers the object there
  // gets the tap.
  input.Tap(centre);
  // Said for whoever wrote the tap: a finger there would not reach the button now.
  const Button* button = object.GetComponent<Button>();
  if (button && layout.ButtonAt(centre) != button)
    Log::Format(LogLevel::Info, &object, "UI tap: at ({}, {}) \"{}\" cannot take a tap now", centre.x, centre.y,
                object.Path());
  return true;
}

bool UiSystem::Tap(const std::string& path) {
  const GameObject* object = Runtime::Current().Find(path);
  if (!object) {
    Log::Warning("UI tap: no object \"" + path + "\"");
    return false;
  }
  return TapOnScreen(*object);
}

// Fits Tap to the script handler; the result is dropped, as a failed tap has already logged its
// warning.
void UiSystem::TapScripted(const std::string& path) { Tap(path); }

}  // namespace Engine
