/*
 * Takes each finished stage's length off t in turn; a zero-length stage fails its test, so nothing
 * divides by zero.
 */
#include "Envelope.h"

namespace Synth {

double Adsr::At(double t) const {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  t -= attack;
  if (t < decay) return 1.0 - (1.0 - sustainLevel) * t / decay;
  t -= decay;
  if (t < sustain) return sustainLevel;
  t -= sustain;
  if (t < release) return sustainLevel * (1.0 - t / release);
  return 0;
}

}  // namespace Synth
