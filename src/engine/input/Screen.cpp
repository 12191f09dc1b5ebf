/*
 * Parses a screen description from text and serves the current InputSystem's size and dpi. The
 * helpers eat the text from the front, so each one leaves the view at the next unread character.
 */
#include "engine/input/Screen.h"

#include <charconv>

#include "engine/input/InputSystem.h"

namespace Engine {
namespace {

// Reads a number at the front of text and drops it; false when there is none.
template <class T>
bool TakeNumber(std::string_view& text, T& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number out of range for T also fails here, with text left as it was.
  if (error != std::errc()) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return true;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

ScreenMetrics Current() {
  InputSystem* input = InputSystem::Current();
  return input ? input->GetScreen() : ScreenMetrics{};
}

}  // namespace

bool ScreenMetrics::Parse(std::string_view text, ScreenMetrics& out) {
  ScreenMetrics parsed;
  // "1080x1920@420" is eaten as 1080, x, 1920, @ and 420; anything left over, as in
  // "1080x1920@420dpi", fails.
  bool ok = TakeNumber(text, parsed.width) && TakeChar(text, 'x') && TakeNumber(text, parsed.height) &&
            TakeChar(text, '@') && TakeNumber(text, parsed.dpi) && text.empty();
  if (!ok || parsed.width <= 0 || parsed.height <= 0 || parsed.dpi < 0) return false;
  out = parsed;
  return true;
}

int Screen::Width() { return Current().width; }
int Screen::Height() { return Current().height; }
float Screen::Dpi() { return Current().dpi; }

}  // namespace Engine
