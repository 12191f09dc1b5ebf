/*
 * Offers a direction test between two transforms and a coloured separator line for the log.
 */
#include "flow/Extensions.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Zolta::Extensions {

// With testDirection (1, 0), a difference of (1, 3) gives about 0.32 and passes; (1, 4) gives
// about 0.24 and fails. A testDirection longer than 1 widens the accepted angle.
bool DotTest(const Engine::Transform& transform, const Engine::Transform& other, const Engine::Vector2& testDirection) {
  Engine::Vector3 difference = other.Position() - transform.Position();
  Engine::Vector2 flat = Engine::Math::Normalized(Engine::Vector2(difference.x, difference.y));
  return glm::dot(flat, testDirection) > 0.25f;
}

void DebugSeparator(const Engine::Component*, std::string_view color) {
  Engine::Log::Format(Engine::LogLevel::Info, nullptr, "<color={}>-------------------</color>", color);
}

}  // namespace Zolta::Extensions
