// The translation unit that registers the component type.
#include "world/HillSpawner.h"
