#pragma once
// Common base of the game's configuration assets.
#include "engine/core/Asset.h"

namespace Zolta {

class ConfigurationAsset : public Engine::Asset {};

}  // namespace Zolta
