#pragma once
// A handle to one play of a clip: the channel and the serial of the play. It reads as
// stopped once the play ends or its channel goes to another play.
#include <cstdint>

namespace Engine {

struct AudioVoice {
  int channel = -1;
  uint32_t serial = 0;  // 0 never names a play
};

}  // namespace Engine
