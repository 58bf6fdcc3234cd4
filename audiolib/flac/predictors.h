// Restoring samples from residuals: the fixed polynomial predictors and linear prediction.
//
// Sums wrap in unsigned arithmetic: a valid stream never overflows, and a damaged one must
// not make the decoder misbehave (signed overflow is undefined behaviour).
#pragma once
#include <cstdint>

namespace audiolib::flac {

// s[order..n) hold residuals on entry and samples on return; s[0..order) are warm-up samples.
void RestoreFixed(int32_t* s, unsigned n, unsigned order);
void RestoreFixed(int64_t* s, unsigned n, unsigned order);

// Linear prediction with `order` (1..32) quantised coefficients and a right shift.
// `sampleBits` + `precision` decide whether 32-bit sums are exact or 64-bit ones are needed.
void RestoreLpc(int32_t* s, unsigned n, const int32_t* coefs, unsigned order, int shift,
                unsigned sampleBits, unsigned precision);
void RestoreLpc(int64_t* s, unsigned n, const int32_t* coefs, unsigned order, int shift);

}  // namespace audiolib::flac
