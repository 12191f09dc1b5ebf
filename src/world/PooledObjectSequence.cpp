// The translation unit that registers the component type.
#include "world/PooledObjectSequence.h"
