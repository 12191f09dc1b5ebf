/*
 * Forwards the clicks of the button on its object to the scene's sound-effect player, and does
 * nothing while there is none.
 */
#include "fx/PlayClickSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "fx/SFXPlayer.h"

namespace Zolta {

void PlayClickSound::Awake() {
  button = GetComponent<Engine::Button>();
  if (Engine::Button* b = button.Get()) b->OnClick().Subscribe<&PlayClickSound::ClickResponse>(this);
  else Engine::Log::Warning("PlayClickSound: no Button on its object; nothing clicks", this);
}

void PlayClickSound::OnDestroy() {
  // The Ref is checked again because the button may be destroyed before this component.
  if (Engine::Button* b = button.Get()) b->OnClick().Unsubscribe<&PlayClickSound::ClickResponse>(this);
}

void PlayClickSound::ClickResponse() {
  if (SFXPlayer* player = SFXPlayer::Instance.Get()) player->PlayClickSound();
}

}  // namespace Zolta
