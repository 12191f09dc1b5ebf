// The translation unit that registers the component type.
#include "world/ObjectSpawner.h"
