/*
 * Asks the running engine to quit; with no runtime in existence the click does nothing.
 */
#include "ui/ButtonQuit.h"

#include "engine/core/Runtime.h"

namespace Zolta {

void ButtonQuit::ClickMe() {
  if (Engine::Runtime::Exists()) Engine::Runtime::Current().Quit();
}

}  // namespace Zolta
