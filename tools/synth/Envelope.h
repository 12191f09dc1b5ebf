#pragma once
// An ADSR envelope in seconds: up to 1 over attack, down to sustainLevel over decay, held for
// sustain, down to 0 over release.
namespace Synth {

struct Adsr {
  double attack = 0.005;
  double decay = 0;
  double sustainLevel = 1;
  double sustain = 0.1;
  double release = 0.1;

  double Length() const { return attack + decay + sustain + release; }
  // The level t seconds after the start; 0 before it and after the release.
  double At(double t) const;
};

}  // namespace Synth
