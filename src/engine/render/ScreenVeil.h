#pragma once
// A solid quad that covers the whole screen as the UI's first quad (a dimming backdrop) only
// moves every pixel of the 3D picture the same way: rgb * keep + add. Folding that into the
// 3D frame's colours, which blending keeps linear, gives the same picture without blending a
// full screen of pixels once more. (Over-bright colours are clamped before the fog rather
// than after it, so they come out a shade darker in the distance.)
#include <cstddef>

#include "engine/core/Math.h"

namespace Engine {

class UiDrawList;

struct ScreenVeil {
  float keep = 1;
  Vector3 add{0.0f};
  // How many of the list's first quads it stands for; the UI draws from there on.
  size_t quads = 0;

  // The veil of the list's leading full-screen solid quads (none: keeps everything).
  static ScreenVeil Leading(const UiDrawList& list);

  Vector3 Over(const Vector3& rgb) const { return rgb * keep + add; }
};

}  // namespace Engine
