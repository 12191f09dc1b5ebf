#pragma once
// The singleton rule of the scene's world components: the first live one takes Instance, a
// later one logs its message and destroys its own object.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Zolta {

// False (after logging message and destroying self's object) when another live instance holds
// the slot; otherwise self takes it.
template <class T>
bool TakeInstance(Engine::Ref<T>& instance, T& self, Engine::LogLevel level, std::string_view message) {
  if (instance && instance.Get() != &self) {
    Engine::Log::Write(level, message, &self);
    Engine::Destroy(&self.gameObject());
    return false;
  }
  instance = &self;
  return true;
}

}  // namespace Zolta
