#pragma once
// Login to the Vexa platform; the credential check's answer after a login.
#include "engine/core/Event.h"

namespace Vexa {

class VexaAuth {
 public:
  static inline Engine::Event<bool> CheckCredentialsResponse;
};

}  // namespace Vexa
