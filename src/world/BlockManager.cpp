// The translation unit that registers the component type.
#include "world/BlockManager.h"
