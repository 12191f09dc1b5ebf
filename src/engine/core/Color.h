#pragma once
// Linear RGBA colour, components in [0, 1].

namespace Engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
  bool operator==(const Color&) const = default;
};

}  // namespace Engine
