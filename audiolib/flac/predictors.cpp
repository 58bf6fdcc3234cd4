/*
 * Turns residuals back into samples, in place, for FLAC's fixed predictors (orders 0 to 4) and LPC
 * predictors (orders 1 to 32). The first order entries are warm-up samples and are left as they
 * are. Each later entry becomes the residual plus a prediction from the samples just restored
 * before it. The 32-bit RestoreLpc picks a kernel that sums in 32 or 64 bits from a bound on the
 * sum, through tables of templated instantiations indexed by order minus one. The int64_t
 * overloads do the same work on 64-bit samples, and all arithmetic wraps in unsigned types.
 */
#include "audiolib/flac/predictors.h"

#include <array>
#include <cstddef>
#include <utility>

namespace audiolib::flac {
namespace {

// Order known at compile time, so the inner loop unrolls completely.
template <int N>
void Lpc32(int32_t* s, unsigned n, const int32_t* c, int shift) {
  int32_t k[N];
  for (int j = 0; j < N; ++j) k[j] = c[j];
  for (unsigned i = N; i < n; ++i) {
    uint32_t sum = 0;
#pragma GCC unroll 32
    for (int j = 0; j < N; ++j) sum += uint32_t(k[j]) * uint32_t(s[i - 1 - j]);
    // The sum is cut to 32 bits, shifted arithmetically, and added to the residual with wrapping.
    s[i] = int32_t(uint32_t(s[i]) + uint32_t(int32_t(sum) >> shift));
  }
}

template <int N>
void Lpc64(int32_t* s, unsigned n, const int32_t* c, int shift) {
  int64_t k[N];
  for (int j = 0; j < N; ++j) k[j] = c[j];
  for (unsigned i = N; i < n; ++i) {
    int64_t sum = 0;
#pragma GCC unroll 32
    for (int j = 0; j < N; ++j) sum += k[j] * s[i - 1 - j];
    // Only the low 32 bits of the shifted 64-bit sum reach the sample.
    s[i] = int32_t(uint32_t(s[i]) + uint32_t(uint64_t(sum >> shift)));
  }
}

using LpcFn = void (*)(int32_t*, unsigned, const int32_t*, int);

template <std::size_t... I>
constexpr auto MakeLpc32Table(std::index_sequence<I...>) {
  // Entry i is the kernel for order i+1.
  return std::array<LpcFn, sizeof...(I)>{&Lpc32<int(I) + 1>...};
}
template <std::size_t... I>
constexpr auto MakeLpc64Table(std::index_sequence<I...>) {
  return std::array<LpcFn, sizeof...(I)>{&Lpc64<int(I) + 1>...};
}

constexpr auto kLpc32 = MakeLpc32Table(std::make_index_sequence<32>());
constexpr auto kLpc64 = MakeLpc64Table(std::make_index_sequence<32>());

// Returns 0 for both 0 and 1. For example, 32 gives 5.
unsigned FloorLog2(unsigned v) {
  unsigned r = 0;
  while (v >>= 1) ++r;
  return r;
}

template <typename T, typename U>
void RestoreFixedT(T* s, unsigned n, unsigned order) {
  switch (order) {
    case 1:
      for (unsigned i = 1; i < n; ++i) s[i] = T(U(s[i]) + U(s[i - 1]));
      break;
    case 2:
      // For example, earlier samples 10 and 14 predict 2*14-10 = 18, and the residual is added to
      // that.
      for (unsigned i = 2; i < n; ++i) s[i] = T(U(s[i]) + 2 * U(s[i - 1]) - U(s[i - 2]));
      break;
    case 3:
      for (unsigned i = 3; i < n; ++i) {
        s[i] = T(U(s[i]) + 3 * (U(s[i - 1]) - U(s[i - 2])) + U(s[i - 3]));
      }
      break;
    case 4:
      for (unsigned i = 4; i < n; ++i) {
        s[i] = T(U(s[i]) + 4 * (U(s[i - 1]) + U(s[i - 3])) - 6 * U(s[i - 2]) - U(s[i - 4]));
      }
      break;
    default:  // order 0: the residual is the signal
      break;
  }
}

}  // namespace

void RestoreFixed(int32_t* s, unsigned n, unsigned order) {
  RestoreFixedT<int32_t, uint32_t>(s, n, order);
}

void RestoreFixed(int64_t* s, unsigned n, unsigned order) {
  RestoreFixedT<int64_t, uint64_t>(s, n, order);
}

void RestoreLpc(int32_t* s, unsigned n, const int32_t* coefs, unsigned order, int shift,
                unsigned sampleBits, unsigned precision) {
  // Orders outside 1 to 32 return with s unchanged. For example, 16-bit samples with precision 15
  // and order 8 give 16+15+3 = 34, which selects the 64-bit kernel. Order 2 with precision 14
  // gives 31, which selects the 32-bit one.
  if (order == 0 || order > 32) return;
  // |sum| < order * 2^(sampleBits-1) * 2^(precision-1): within 32 bits when this holds.
  bool narrow = sampleBits + precision + FloorLog2(order) <= 32;
  (narrow ? kLpc32 : kLpc64)[order - 1](s, n, coefs, shift);
}

// This has no order bound check and always sums with 64-bit wrapping.
void RestoreLpc(int64_t* s, unsigned n, const int32_t* coefs, unsigned order, int shift) {
  for (unsigned i = order; i < n; ++i) {
    uint64_t sum = 0;
    for (unsigned j = 0; j < order; ++j)
      sum += uint64_t(int64_t(coefs[j])) * uint64_t(s[i - 1 - j]);
    s[i] = int64_t(uint64_t(s[i]) + uint64_t(int64_t(sum) >> shift));
  }
}

}  // namespace audiolib::flac
