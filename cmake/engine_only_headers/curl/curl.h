#error "curl belongs to the engine: send requests through engine/net/Http.h"
