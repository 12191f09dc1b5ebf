/*
 * Places the four lanes symmetrically about the road's centre line, one lane width apart.
 */
#include "flow/Enums.h"

namespace Zolta {

// With laneWidth 3 the centres lie at -4.5, -1.5, 1.5 and 4.5.
float LaneOffset(Lane lane, float laneWidth) {
  switch (lane) {
    case Lane::FarLeft: return -1.5f * laneWidth;
    case Lane::Left: return -0.5f * laneWidth;
    case Lane::Right: return 0.5f * laneWidth;
    case Lane::FarRight: return 1.5f * laneWidth;
    case Lane::None: break;
  }
  // None, or a number outside the enumerators, ends here: the centre line, which is no lane's
  // centre.
  return 0.0f;
}

}  // namespace Zolta
