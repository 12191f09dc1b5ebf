#pragma once
// Small helpers shared by several components.
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {
class Component;
class Transform;
}  // namespace Engine

namespace Zolta::Extensions {

// Does other lie in testDirection from transform? Compares x and y only (z is ignored); the
// normalised difference must have a dot product above 0.25 with testDirection.
bool DotTest(const Engine::Transform& transform, const Engine::Transform& other, const Engine::Vector2& testDirection);
// Logs a coloured separator line; the component is not used.
void DebugSeparator(const Engine::Component* component, std::string_view color);

}  // namespace Zolta::Extensions
