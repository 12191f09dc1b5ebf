/*
 * Raises the completed-level mark of the asset's record in memory, with no save of its own.
 */
#include "progress/PlayerDataSO.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Zolta {

void PlayerDataSO::IncrementLastCompletedLevel() {
  ++PlayerData.lastCompletedLevel;
  Engine::Log::Info(fmt::format("Increment last completed level: {}", PlayerData.lastCompletedLevel));
}

}  // namespace Zolta
