// The spectrum the player draws: magnitudes of a 256-sample FFT of the mono signal.
#pragma once
#include <cstddef>

namespace audiolib {

constexpr size_t kSpectrumInputSamples = 256;
constexpr size_t kSpectrumBins = kSpectrumInputSamples / 2;

// Applies a Hann window to 256 mono samples and writes the magnitudes of bins 0..127.
// Scaled so that a full-scale sine centred on a bin gives 1.0 in that bin; bin k covers
// k × rate / 256 Hz. Safe to call from any thread; the tables are built on first use.
void SpectrumFft256(const float* samples, float* magnitudes);

}  // namespace audiolib
