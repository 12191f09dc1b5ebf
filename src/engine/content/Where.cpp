/*
 * Then extends a copy, so one place can be the base for many entries.
 */
#include "engine/content/Where.h"

#include "engine/core/GameObject.h"

namespace Engine {

Where Where::Then(std::string_view more) const {
  Where next = *this;
  next.rest += more;
  return next;
}

std::string Where::Text() const { return object ? object->Path() + rest : rest; }

}  // namespace Engine
