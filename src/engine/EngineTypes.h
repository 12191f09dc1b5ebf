#pragma once

namespace Engine {

// Registers every component and asset type of the engine with the TypeRegistry, the loaders of
// file assets and the extra object keys of content. The program calls it once at start-up,
// before any content loads; calling it again changes nothing.
void RegisterEngineTypes();

}  // namespace Engine
