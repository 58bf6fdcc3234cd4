/*
 * Decodes one FLAC subframe (header, warm-up samples, residual and prediction) into a sample
 * buffer. The code is a single template so the 32-bit path and the 64-bit path for the wide side
 * channel stay the same. DecodeSubframeT reads the header and the warm-up samples.
 * ReadResidualInto calls DecodeResidual, then RestoreFixed or RestoreLpc turns the residuals into
 * samples, and the wasted bits are shifted back in last. The BitReader's overrun flag is checked
 * after the header, after each residual partition and at the end.
 */
#include "audiolib/flac/subframe_decoder.h"

#include <type_traits>

#include "audiolib/flac/predictors.h"

namespace audiolib::flac {
namespace {

// Sizes the coefficient array: the 6-bit type gives at most 63, and 63 - 31 is order 32.
constexpr unsigned kMaxLpcOrder = 32;

template <typename T>
T ReadSample(BitReader& br, unsigned bits) {
  // The wide side channel can need 33 bits, which is more than readSigned returns.
  if constexpr (sizeof(T) == 4) {
    return br.readSigned(bits);
  } else {
    return br.readSigned64(bits);
  }
}

// Residuals land directly in the sample buffer when it is 32-bit; the wide path reads them
// into scratch first and widens them.
template <typename T>
bool ReadResidualInto(BitReader& br, T* out, int32_t* scratch, unsigned n, unsigned order) {
  if constexpr (sizeof(T) == 4) {
    (void)scratch;
    // Residuals go straight after the warm-up samples, so s[order..n) holds them as the predictors
    // expect.
    return DecodeResidual(br, out + order, n, order);
  } else {
    if (!DecodeResidual(br, scratch, n, order)) return false;
    // scratch[0] is the residual of sample `order`.
    for (unsigned i = order; i < n; ++i) out[i] = scratch[i - order];
    return true;
  }
}

template <typename T>
bool DecodeSubframeT(BitReader& br, T* out, int32_t* scratch, unsigned n, unsigned bits) {
  if (br.read(1) != 0) return false;  // padding bit
  unsigned type = br.read(6);
  unsigned wasted = 0;
  if (br.read(1)) {
    // A set flag means at least one wasted bit. For example, bits 16 and wasted 15 leave b = 1,
    // while wasted 16 is rejected so b never reaches 0.
    wasted = br.readUnary() + 1;
    if (wasted >= bits) return false;
  }
  if (br.overrun()) return false;
  unsigned b = bits - wasted;

  if (type == 0) {  // CONSTANT
    T v = ReadSample<T>(br, b);
    for (unsigned i = 0; i < n; ++i) out[i] = v;
  } else if (type == 1) {  // VERBATIM
    for (unsigned i = 0; i < n; ++i) out[i] = ReadSample<T>(br, b);
  } else if (type >= 8 && type <= 12) {  // FIXED, order 0..4
    unsigned order = type - 8;
    // Without this check, n - order would wrap in DecodeResidual.
    if (order > n) return false;
    for (unsigned i = 0; i < order; ++i) out[i] = ReadSample<T>(br, b);
    if (!ReadResidualInto(br, out, scratch, n, order)) return false;
    RestoreFixed(out, n, order);
  } else if (type >= 32) {  // LPC, order 1..32
    unsigned order = type - 31;
    if (order > n) return false;
    for (unsigned i = 0; i < order; ++i) out[i] = ReadSample<T>(br, b);
    unsigned precision = br.read(4) + 1;
    // The 4-bit field gives 1..16; the all-ones value 16 is rejected.
    if (precision == 16) return false;
    int shift = br.readSigned(5);
    // RestoreLpc only shifts right, so a negative shift is refused.
    if (shift < 0) return false;
    int32_t coefs[kMaxLpcOrder];
    for (unsigned i = 0; i < order; ++i) coefs[i] = br.readSigned(precision);
    if (!ReadResidualInto(br, out, scratch, n, order)) return false;
    // Only the 32-bit overload takes b and precision, which it uses to choose 32-bit or 64-bit
    // sums.
    if constexpr (sizeof(T) == 4) {
      RestoreLpc(out, n, coefs, order, shift, b, precision);
    } else {
      RestoreLpc(out, n, coefs, order, shift);
    }
  } else {
    return false;  // reserved
  }

  if (wasted) {
    using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    // The shift is done in an unsigned type of the same width, so negative samples avoid a signed
    // shift. For example, -3 with 2 wasted bits becomes -12.
    for (unsigned i = 0; i < n; ++i) out[i] = T(U(out[i]) << wasted);
  }
  // CONSTANT and VERBATIM reads are not checked as they go; this catches a read that ran past the
  // end.
  return !br.overrun();
}

}  // namespace

bool DecodeResidual(BitReader& br, int32_t* out, unsigned n, unsigned order) {
  unsigned method = br.read(2);
  if (method > 1) return false;
  unsigned paramBits = method == 0 ? 4 : 5;
  // The all-ones parameter is the escape code: 15 with 4-bit parameters, 31 with 5-bit ones.
  unsigned escape = (1u << paramBits) - 1;
  unsigned partitionOrder = br.read(4);
  unsigned partitions = 1u << partitionOrder;
  // For example, n 4096 with partition order 4 gives 16 partitions of 256. The first partition
  // holds 256 - order residuals.
  if (n % partitions != 0) return false;
  unsigned perPartition = n >> partitionOrder;
  // The first partition must cover the warm-up samples, or its count would wrap.
  if (perPartition < order) return false;

  for (unsigned p = 0; p < partitions; ++p) {
    unsigned count = p == 0 ? perPartition - order : perPartition;
    unsigned param = br.read(paramBits);
    if (param == escape) {
      unsigned rawBits = br.read(5);
      // Zero raw bits means every residual in the partition is zero, and no bits are read.
      if (rawBits == 0) {
        for (unsigned i = 0; i < count; ++i) out[i] = 0;
      } else {
        for (unsigned i = 0; i < count; ++i) out[i] = br.readSigned(rawBits);
      }
    } else {
      br.readRiceSigned(out, count, param);
    }
    // Past the end only zeros come back: stop here rather than spin through the rest.
    if (br.overrun()) return false;
    out += count;
  }
  return true;
}

bool DecodeSubframe(BitReader& br, int32_t* out, unsigned n, unsigned bits) {
  return DecodeSubframeT<int32_t>(br, out, nullptr, n, bits);
}

bool DecodeWideSubframe(BitReader& br, int64_t* out, int32_t* scratch, unsigned n, unsigned bits) {
  return DecodeSubframeT<int64_t>(br, out, scratch, n, bits);
}

}  // namespace audiolib::flac
