#pragma once
// SDL_mixer clamps as it adds each channel, so a limiter after the mix comes too late: the
// gains themselves must keep the sum in range. Plays whose loudest samples, each at its gain,
// add up to peakSum cannot reach full scale once every gain is scaled by HeadroomGain(peakSum).
namespace Engine {

// A hair below 1: a peak is measured against 32768, full scale is 32767.
inline constexpr float HeadroomCeiling = 0.99f;

constexpr float HeadroomGain(float peakSum) { return peakSum > HeadroomCeiling ? HeadroomCeiling / peakSum : 1.0f; }

}  // namespace Engine
