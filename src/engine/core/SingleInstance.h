#pragma once
// The single-instance rule of a scene component: the first live one takes the type's Instance
// slot; a later one logs its message and destroys its own object. The slot is never cleared: a
// slot whose object was destroyed counts as empty.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

// False (after logging message, with "{}" standing for T's type name, and destroying self's
// object) when another live instance holds the slot; otherwise self takes it.
template <class T>
bool TakeInstance(Ref<T>& instance, T& self, LogLevel level, fmt::format_string<const char*> message) {
  if (instance && instance.Get() != &self) {
    Log::Format<const char*>(level, &self, message, static_cast<const char*>(T::StaticTypeName));
    Destroy(&self.gameObject());
    return false;
  }
  instance = &self;
  return true;
}

}  // namespace Engine
