#include "audiolib/spectrum_fft.h"

#include <cmath>
#include <complex>

namespace audiolib {
namespace {

constexpr size_t kN = kSpectrumInputSamples;
constexpr double kPi = 3.14159265358979323846;

struct FftTables {
  float window[kN];
  std::complex<float> twiddle[kN / 2];  // e^(-2πik/N)
  unsigned short bitReversed[kN];

  FftTables() {
    // The Hann window sums to N/2, and a sine of amplitude A puts A/2 of it in its bin,
    // so 4/N brings a full-scale sine to 1.0.
    const double scale = 4.0 / kN;
    for (size_t i = 0; i < kN; ++i)
      window[i] = static_cast<float>(scale * 0.5 * (1.0 - std::cos(2.0 * kPi * i / kN)));
    for (size_t k = 0; k < kN / 2; ++k)
      twiddle[k] = std::polar(1.0f, static_cast<float>(-2.0 * kPi * k / kN));
    size_t bits = 0;
    while ((size_t(1) << bits) < kN) ++bits;
    for (size_t i = 0; i < kN; ++i) {
      size_t r = 0;
      for (size_t b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
      bitReversed[i] = static_cast<unsigned short>(r);
    }
  }
};

const FftTables& Tables() {
  static const FftTables tables;
  return tables;
}

}  // namespace

void SpectrumFft256(const float* samples, float* magnitudes) {
  const FftTables& t = Tables();
  std::complex<float> x[kN];
  for (size_t i = 0; i < kN; ++i) {
    size_t j = t.bitReversed[i];
    x[j] = std::complex<float>(samples[i] * t.window[i], 0.0f);
  }
  // Iterative radix-2 decimation in time.
  for (size_t half = 1, stride = kN / 2; half < kN; half *= 2, stride /= 2) {
    for (size_t start = 0; start < kN; start += 2 * half) {
      for (size_t k = 0; k < half; ++k) {
        const std::complex<float> w = t.twiddle[k * stride];
        const std::complex<float> a = x[start + k];
        const std::complex<float> b = x[start + k + half];
        // Written out: std::complex multiplication checks for infinities on every call.
        const std::complex<float> wb(w.real() * b.real() - w.imag() * b.imag(),
                                     w.real() * b.imag() + w.imag() * b.real());
        x[start + k] = a + wb;
        x[start + k + half] = a - wb;
      }
    }
  }
  for (size_t k = 0; k < kSpectrumBins; ++k)
    magnitudes[k] = std::sqrt(x[k].real() * x[k].real() + x[k].imag() * x[k].imag());
}

}  // namespace audiolib
