#include "platform_client/KeepAcrossScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Vexa {

void KeepAcrossScenes::Awake() {
  // A duplicate already on its way out stays in its scene and goes with it.
  if (!gameObject().IsDestroyPending()) Engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Vexa
