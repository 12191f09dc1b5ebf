#pragma once
// The screen as input sees it: size in pixels and dots per inch (0: the device did not say).
#include <string_view>

namespace Engine {

struct ScreenMetrics {
  int width = 0;
  int height = 0;
  float dpi = 0;

  // "WxH@DPI", e.g. "1080x1920@420"; false (and out untouched) when malformed.
  static bool Parse(std::string_view text, ScreenMetrics& out);
};

// Game-side view of the current Runtime's InputSystem screen; zeros when there is none.
class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();  // 0 when unknown
};

}  // namespace Engine
