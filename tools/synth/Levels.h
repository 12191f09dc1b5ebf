#pragma once
// Levels in dB relative to full scale (1.0), and the gains that set them.
#include <cstdint>
#include <span>
#include <vector>

namespace Synth {

double ToDb(double amplitude);
double FromDb(double db);
double PeakDb(std::span<const float> samples);
double RmsDb(std::span<const float> samples);
void Scale(std::span<float> samples, double gain);
// Scales to the peak level.
void SetPeak(std::span<float> samples, double peakDb);
// Rounds off the loudest moments: scaled to a peak of 1, then through tanh(drive x) / tanh(drive),
// which keeps the peak at 1 and lifts the quieter parts towards it.
void Saturate(std::span<float> samples, double drive);
// Scales to the RMS level, or less where the peak would pass the ceiling.
void SetRms(std::span<float> samples, double rmsDb, double peakCeilingDb);

// 16-bit PCM, rounded to the nearest step and held within range.
std::vector<int16_t> ToPcm16(std::span<const float> samples);

}  // namespace Synth
