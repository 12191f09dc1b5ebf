/*
 * Writes the stored percentage once at creation, then again on each change event, so no work is
 * done per frame.
 */
#include "ui/settings/VolumeText.h"

#include "ui/settings/SoundSettings.h"

namespace Zolta {

void VolumeText::Awake() {
  TextBase::Awake();
  SoundSettings::OnChange.Subscribe<&VolumeText::Refresh>(this);
  Refresh();
}

void VolumeText::OnDestroy() { SoundSettings::OnChange.Unsubscribe<&VolumeText::Refresh>(this); }

void VolumeText::Refresh() { ShowNumber(SoundSettings::MasterVolumePercent(), 1, "%"); }

}  // namespace Zolta
