#pragma once
// The UI frame system: lays out the canvases, turns pointer input into button clicks, runs
// the input script's "tap" entries, and builds the frame's draw list.
//
// Wiring (the app, once, with the InputSystem already added to the Runtime):
//   UiSystem ui(input, content.Project().referenceResolution);
//   runtime.AddSystem(&ui);  // after the InputSystem, before the renderer that draws DrawList()
//
// ProcessInput (after the InputSystem's): a left mouse press or a touch that begins over a
// button and is released or ends over the same button clicks it; the button must be able to
// take input at the press and at the release. Presses and releases are taken from the
// frame's changes, each where the pointer was then, so a click inside one frame counts.
// Then the keys of the frame move the keyboard focus or press a button (UiFocus).
// Render: the draw list of this frame, the focused button highlighted while the focus shows.
// The screen size is the InputSystem's screen; the reference resolution's size when unset.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/input/Touchscreen.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

class Button;
class GameObject;
class Graphic;
class InputSystem;

class UiSystem final : public FrameSystem {
 public:
  UiSystem(InputSystem& input, Vector2 referenceResolution);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The current Runtime's UiSystem; null when there is none.
  static UiSystem* Current();

  void ProcessInput() override;
  void Render() override;
  void SceneUnloaded() override;

  // Lays out every canvas now (hit tests and rectangles then reflect this moment).
  void Layout();
  // Lays out and hit-tests now: the button a click at the screen point would reach, or the
  // topmost graphic there (which hides what lies below from the pointer).
  Button* ButtonAt(Vector2 screenPoint);
  const Graphic* GraphicAt(Vector2 screenPoint);
  // Taps at the centre of the object on screen as a finger would (InputSystem::Tap): what is
  // at that point when the touch lands takes it, so a button that is covered, hidden or fading
  // in is not pressed. False (with a warning) when the object is not on screen: inactive, or
  // without a rectangle on a live canvas.
  bool TapOnScreen(const GameObject& object);
  // TapOnScreen for the object at path, as the input script's "tap" does; false (with a
  // warning) when there is no such object.
  bool Tap(const std::string& path);

  // The button that Enter or Space would press now (the focused or the default one).
  Button* FocusedButton();
  // The topmost default button that can take the focus now (UiLayout::DefaultButton).
  Button* DefaultButton();
  // Whether any laid-out button is marked default, whether or not it can take the focus now.
  bool HasDefaultButton();

  Vector2 ScreenSize() const;
  Vector2 ReferenceResolution() const { return referenceResolution; }
  // The quads of the last Render, in drawing order.
  const UiDrawList& DrawList() const { return drawList; }
  // Whether Render builds the draw list (on by default). A headless run that takes no picture
  // has nobody to draw it for, and a layout pass costs as much as the rest of its frame;
  // clicks and taps still lay out when they need to. While drawing, every sprite holds its
  // pixels, so no frame decodes one.
  void SetDrawing(bool enabled);

 private:
  struct Press {
    int64_t touchId = 0;
    RefBase button;
    bool held = false;
  };
  void TapScripted(const std::string& path);
  // The layout of this input pass, run at its first use.
  const UiLayout& InputLayout();
  // The button under a point, laid out for this input pass.
  Button* InputHit(Vector2 screenPoint);
  void TrackMouse();
  void TrackTouches();
  void TrackKeys();
  void Release(RefBase& pressed, Vector2 position);
  Press* FindPress(int64_t touchId);
  Press* FreePress();

  InputSystem& input;
  Vector2 referenceResolution;
  UiLayout layout;
  UiFocus focus;
  UiDrawList drawList;
  bool drawing = true;
  std::optional<Sprite::EagerDecoding> decoding;
  bool laidOutForInput = false;
  RefBase mousePress;
  std::array<Press, Touchscreen::MaxTouches> touchPresses{};
};

}  // namespace Engine
