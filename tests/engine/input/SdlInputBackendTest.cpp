/*
 * Pushes SDL events and checks what the backend makes of them in the InputSystem. The static
 * helpers build events and put them on SDL's queue; Frame then has the backend pump that queue and
 * steps the engine, so results are visible only after Frame. The tests cover keys, typed text,
 * mouse, fingers, focus and quitting, and most read the outcome from the input devices or the
 * touch list. SDL positions count from the top-left and the engine's from the bottom-left, so
 * expected points are flipped against the window height. Without a window the tests are skipped.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/render/SdlWindow.h"

namespace {

using Engine::Vector2;

// Real SDL events, pushed onto SDL's queue, pumped by the backend into a real InputSystem,
// in a hidden window of 200 × 400 on the offscreen driver.
class SdlInputBackendTest : public ::Test::InputFixture {
 protected:
  static constexpr int Width = 200;
  static constexpr int Height = 400;

  // Window creation can fail on a machine without a usable driver. GTEST_SKIP cannot be used in a
  // constructor, so the reason is kept in noWindow for SetUp, and the backend stays null.
  SdlInputBackendTest() {
    Engine::WindowSettings settings;
    settings.width = Width;
    settings.height = Height;
    settings.hidden = true;
    settings.vsync = false;
    try {
      window = std::make_unique<Engine::SdlWindow>(settings);
    } catch (const std::exception& e) {
      noWindow = e.what();
      return;
    }
    backend = std::make_unique<Engine::SdlInputBackend>(input, *window);
    // SDL's queue belongs to the whole process, and opening a window may put events on it.
    // Dropping them leaves the tests with just the events they push.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    actions.UI().Enable();
    clicks.Listen(actions.Click());
    input.EnableTouchTracking();
  }
  ~SdlInputBackendTest() override {
    // The backend was built on the window, so it goes first.
    backend.reset();
    window.reset();
  }
  void SetUp() override {
    if (noWindow) GTEST_SKIP() << "no SDL window on this machine: " << *noWindow;
  }

  // Pumps what was pushed, then runs the frame that applies it.
  void Frame() {
    backend->Pump();
    Step();
  }
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // value on error, so all but 1 fails. The assert returns from Push alone; the calling test goes
  // on.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // Only the scancode is filled in and the key symbol stays 0, so the backend must identify keys
  // by position and not by layout.
  static void Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    Push(e);
  }
  static void MouseButton(uint8_t button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  static void MouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, with y down. The touch
  // device id is fixed, so the fingers differ by fingerId alone.
  static void Finger(uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  // Window point (top-left, y down) to the pixel centre from the bottom-left.
  static Vector2 Pixel(int x, int y) { return Vector2(x + 0.5f, Height - (y + 0.5f)); }

  // Holds a value exactly when the window could not be opened; SetUp then skips the test before it
  // can touch the null backend.
  std::optional<std::string> noWindow;
  std::unique_ptr<Engine::SdlWindow> window;
  std::unique_ptr<Engine::SdlInputBackend> backend;
  ::Test::TestActions actions;
  ::Test::StartCounter clicks;
};

// No frame runs here, so the metrics must already be set when the backend has been constructed.
TEST_F(SdlInputBackendTest, ScreenIsTheWindowInPixelsWithTheDefaultDpiWhenSdlDoesNotKnow) {
  EXPECT_EQ(input.GetScreen().width, Width);
  EXPECT_EQ(input.GetScreen().height, Height);
  EXPECT_FLOAT_EQ(input.GetScreen().dpi, Engine::SdlWindow::UnknownDpi);
}

TEST_F(SdlInputBackendTest, KeysByPhysicalPositionGoDownAndUpAndRepeatsAreDropped) {
  struct Case {
    SDL_Scancode code;
    Engine::Key key;
  };
  // Return and the keypad's Enter both map to Key::Enter.
  const Case cases[] = {{SDL_SCANCODE_A, Engine::Key::A},           {SDL_SCANCODE_Z, Engine::Key::Z},
                        {SDL_SCANCODE_0, Engine::Key::Digit0},      {SDL_SCANCODE_1, Engine::Key::Digit1},
                        {SDL_SCANCODE_9, Engine::Key::Digit9},      {SDL_SCANCODE_LEFT, Engine::Key::LeftArrow},
                        {SDL_SCANCODE_RIGHT, Engine::Key::RightArrow}, {SDL_SCANCODE_UP, Engine::Key::UpArrow},
                        {SDL_SCANCODE_DOWN, Engine::Key::DownArrow}, {SDL_SCANCODE_SPACE, Engine::Key::Space},
                        {SDL_SCANCODE_RETURN, Engine::Key::Enter},  {SDL_SCANCODE_KP_ENTER, Engine::Key::Enter},
                        {SDL_SCANCODE_ESCAPE, Engine::Key::Escape}, {SDL_SCANCODE_TAB, Engine::Key::Tab},
                        {SDL_SCANCODE_BACKSPACE, Engine::Key::Backspace}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::EnumName(c.key));
    Key(c.code, true);
    Frame();
    EXPECT_TRUE(input.GetKeyboard().IsPressed(c.key));
    Key(c.code, false);
    // The repeat follows the release within the same pump. If it counted as a press, the key would
    // read as down after the frame.
    Key(c.code, true, true);
    Frame();
    EXPECT_FALSE(input.GetKeyboard().IsPressed(c.key));
  }
}

TEST_F(SdlInputBackendTest, ComposedTextArrivesAsTypedText) {
  // Typed text is kept only while text input is on, so this has to come before the events.
  input.BeginTextInput();
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, "é", sizeof(e.text.text));
  Push(e);
  // Push takes the event by value, so the buffer can be refilled. Both events land in one frame,
  // whose text is the two joined in order.
  SDL_strlcpy(e.text.text, "ß", sizeof(e.text.text));
  Push(e);
  Frame();
  EXPECT_EQ(input.TypedText(), "éß");
}

// The point (30, 50) becomes the pixel centre (30.5, 349.5), since 400 − 50.5 = 349.5. The button
// event alone must move the pointer, as no motion event is pushed.
TEST_F(SdlInputBackendTest, AMousePressIsTheClickAndMovesThePointer) {
  MouseButton(SDL_BUTTON_LEFT, true, 30, 50);
  Frame();
  EXPECT_TRUE(input.GetMouse().IsPressed(Engine::MouseButton::LeftButton));
  EXPECT_EQ(input.GetMouse().Position(), Pixel(30, 50));
  EXPECT_EQ(clicks.count, 1);
  MouseButton(SDL_BUTTON_LEFT, false, 30, 50);
  MouseButton(SDL_BUTTON_RIGHT, true, 31, 52);
  Frame();
  // More frames without new events show that neither the release nor the right button, which Click
  // is not bound to, counts as another click.
  Step(5);
  EXPECT_FALSE(input.GetMouse().IsPressed(Engine::MouseButton::LeftButton));
  EXPECT_TRUE(input.GetMouse().IsPressed(Engine::MouseButton::RightButton));
  EXPECT_EQ(clicks.count, 1);
  EXPECT_EQ(input.TouchCount(), 0u);  // a click is no touch
}

TEST_F(SdlInputBackendTest, AMouseDragIsATouchFromThePressPointSoItSwipes) {
  MouseButton(SDL_BUTTON_LEFT, true, 40, 200);
  MouseMove(42, 200);  // within the tap radius: still only a press
  Frame();
  EXPECT_EQ(input.TouchCount(), 0u);
  // 80 pixels from the press is far enough to make the drag a touch. It begins with the press
  // point as its start, not the point where the limit was crossed, so a swipe keeps its full
  // length.
  MouseMove(120, 200);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1u);
  EXPECT_EQ(input.GetTouch(0).id, Engine::SdlInputBackend::MouseTouchId);
  EXPECT_EQ(input.GetTouch(0).phase, Engine::TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).startPosition, Pixel(40, 200));
  MouseMove(180, 200);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, Engine::TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, Pixel(180, 200));
  MouseButton(SDL_BUTTON_LEFT, false, 180, 200);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1u);
  EXPECT_EQ(input.GetTouch(0).phase, Engine::TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).startPosition, Pixel(40, 200));
  EXPECT_EQ(input.GetTouch(0).position, Pixel(180, 200));
  // An ended touch is listed for one frame and then removed.
  Frame();
  EXPECT_EQ(input.TouchCount(), 0u);
  // The one click comes from the mouse press; the touch made from the drag must not add a tap.
  EXPECT_EQ(clicks.count, 1);
}

// With a window of 200 × 400, the fractions (0.25, 0.75) become x = 0.25 × 200 = 50 and y = (1 −
// 0.75) × 400 = 100.
TEST_F(SdlInputBackendTest, FingersAreTouchesInPixelsFromTheBottomLeft) {
  Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
  Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
  Frame();
  ASSERT_EQ(input.TouchCount(), 2u);
  EXPECT_EQ(input.GetTouch(0).id, 7);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(50, 100));
  EXPECT_EQ(input.GetTouch(1).position, Vector2(100, 200));
  Finger(SDL_FINGERMOTION, 7, 0.75f, 0.75f);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, Engine::TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(150, 100));
  // Finger 9 sent no event in this frame, so it is still listed, as Stationary.
  EXPECT_EQ(input.GetTouch(1).phase, Engine::TouchPhase::Stationary);
  Finger(SDL_FINGERUP, 7, 0.75f, 0.75f);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, Engine::TouchPhase::Ended);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1u);
  // Once finger 7 is gone, finger 9 moves up to index 0.
  EXPECT_EQ(input.GetTouch(0).id, 9);
}

TEST_F(SdlInputBackendTest, ClosingTheWindowAsksToQuit) {
  Frame();
  EXPECT_FALSE(backend->QuitRequested());
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  // The event is addressed to the backend's window by its id.
  close.window.windowID = window->Id();
  Push(close);
  Frame();
  EXPECT_TRUE(backend->QuitRequested());
}

// Press and release cancel out in the state at the end of the frame, so the click survives only in
// Changes, which keeps both in order.
TEST_F(SdlInputBackendTest, AClickWithinOnePumpKeepsItsPressAndReleaseWhereTheyHappened) {
  MouseButton(SDL_BUTTON_LEFT, true, 30, 50);
  MouseButton(SDL_BUTTON_LEFT, false, 30, 50);
  // This later move must not shift the pointer recorded with the release before it.
  MouseMove(90, 90);
  Frame();
  EXPECT_FALSE(input.GetMouse().IsPressed(Engine::MouseButton::LeftButton));
  const Engine::InputControl left{Engine::InputDevice::Mouse, static_cast<int32_t>(Engine::MouseButton::LeftButton)};
  ASSERT_EQ(input.Changes().size(), 2u);
  EXPECT_EQ(input.Changes()[0].control, left);
  EXPECT_TRUE(input.Changes()[0].down);
  EXPECT_FALSE(input.Changes()[1].down);
  EXPECT_EQ(input.Changes()[1].pointer, Pixel(30, 50));
  Frame();
  // Changes holds a single frame's events, so a frame without input leaves it empty.
  EXPECT_TRUE(input.Changes().empty());
}

struct FocusNotes {
  // One entry per event, in order, so a repeated report would show as two equal neighbours.
  std::vector<bool> heard;
  void Changed(bool focused) { heard.push_back(focused); }
};

// Window focus and a phone app's trips to the background both reach the game as one
// focus event per change; a loss repeated by the other source is not told twice.
TEST_F(SdlInputBackendTest, LosingAndRegainingFocusOrTheForegroundIsRaisedOncePerChange) {
  FocusNotes notes;
  input.OnFocusChanged().Subscribe<&FocusNotes::Changed>(&notes);
  auto windowEvent = [this](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    e.window.windowID = window->Id();
    Push(e);
  };
  auto appEvent = [](uint32_t type) {
    SDL_Event e{};
    e.type = type;
    Push(e);
  };
  // Traced through: the window's loss gives false and going to the background adds nothing. Coming
  // to the foreground gives true, so the window's gain adds nothing, and the final loss gives
  // false.
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  EXPECT_FALSE(input.HasFocus());
  appEvent(SDL_APP_WILLENTERBACKGROUND);
  Frame();
  appEvent(SDL_APP_DIDENTERFOREGROUND);
  Frame();
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  EXPECT_EQ(notes.heard, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(backend->QuitRequested());
  // The system ending the app counts as a request to quit, as closing the window does, while the
  // focus changes before it do not.
  appEvent(SDL_APP_TERMINATING);
  Frame();
  EXPECT_TRUE(backend->QuitRequested());
  // notes is a local that dies before the InputSystem, so its subscription must not outlive it.
  input.OnFocusChanged().Unsubscribe<&FocusNotes::Changed>(&notes);
}

}  // namespace
