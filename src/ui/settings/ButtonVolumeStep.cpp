/*
 * Asks for the current volume plus step; the setter does the limiting.
 */
#include "ui/settings/ButtonVolumeStep.h"

#include "ui/settings/SoundSettings.h"

namespace Zolta {

void ButtonVolumeStep::ClickMe() { SoundSettings::SetMasterVolume(SoundSettings::MasterVolume() + step); }

}  // namespace Zolta
