#pragma once

namespace Zolta {

// Registers every component and asset type of the game with the TypeRegistry, beside the
// engine's (Engine::RegisterEngineTypes). Called once at start-up; calling it again changes nothing.
void RegisterGameTypes();

}  // namespace Zolta
