/*
 * A click just stores the flipped state; the label is rewritten by the change event that follows,
 * the same way as for a change made elsewhere.
 */
#include "ui/settings/ButtonSoundToggle.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "ui/settings/SoundSettings.h"

namespace Zolta {

void ButtonSoundToggle::Awake() {
  ButtonBase::Awake();
  std::vector<Engine::Text*> texts;
  GetComponentsInChildren(texts);
  if (!texts.empty()) label = texts.front();
  SoundSettings::OnChange.Subscribe<&ButtonSoundToggle::Refresh>(this);
  // The event comes only with a change, so the first label is written here.
  Refresh();
}

void ButtonSoundToggle::OnDestroy() { SoundSettings::OnChange.Unsubscribe<&ButtonSoundToggle::Refresh>(this); }

void ButtonSoundToggle::ClickMe() { SoundSettings::SetOn(group, !SoundSettings::IsOn(group)); }

void ButtonSoundToggle::Refresh() {
  Engine::Text* text = label.Get();
  if (!text) return;
  text->text = Engine::EnumName(group);
  text->text += SoundSettings::IsOn(group) ? ": on" : ": off";
}

}  // namespace Zolta
