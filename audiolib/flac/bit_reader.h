// MSB-first bit reader over one frame's bytes, with a 64-bit cache.
//
// Reading past the end never touches memory outside the span: it yields zero bits and
// sets overrun(), which the frame decoder checks to tell "need more bytes" from damage.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace audiolib::flac {

class BitReader {
 public:
  BitReader(const uint8_t* data, size_t size) : data_(data), size_(size) { refill(); }

  bool overrun() const { return overrun_; }
  // Bytes consumed so far; meaningful when byte-aligned.
  size_t bytePosition() const { return pos_ - bits_ / 8; }
  void alignToByte() { skip(bits_ & 7); }

  // n in [0, 32].
  uint32_t read(unsigned n) {
    if (n == 0) return 0;
    if (bits_ < n) {
      refill();
      if (bits_ < n) return readPastEnd(n);
    }
    uint32_t v = uint32_t(cache_ >> (64 - n));
    cache_ <<= n;
    bits_ -= n;
    return v;
  }

  // Two's-complement value of n bits, n in [1, 32].
  int32_t readSigned(unsigned n) {
    uint32_t v = read(n);
    uint32_t sign = uint32_t(1) << (n - 1);
    return int32_t((v ^ sign) - sign);
  }

  // Two's-complement value of n bits, n in [1, 64].
  int64_t readSigned64(unsigned n) {
    uint64_t v = n > 32 ? (uint64_t(read(n - 32)) << 32) | read(32) : read(n);
    uint64_t sign = uint64_t(1) << (n - 1);
    return int64_t((v ^ sign) - sign);
  }

  void skip(unsigned n) {
    while (n > 32) {
      read(32);
      n -= 32;
    }
    read(n);
  }

  // Number of 0 bits before the next 1 bit (which is consumed).
  uint32_t readUnary() {
    uint32_t q = 0;
    for (;;) {
      if (cache_ != 0) {  // bits past bits_ are always zero, so the 1 is a real one
        unsigned lz = unsigned(__builtin_clzll(cache_));
        cache_ = (cache_ << lz) << 1;
        bits_ -= lz + 1;
        return q + lz;
      }
      q += bits_;
      bits_ = 0;
      refill();
      if (bits_ == 0) {
        overrun_ = true;
        return q;
      }
    }
  }

  // A Rice code with parameter k in [0, 31] as its unsigned (zigzag) value.
  uint32_t readRice(unsigned k) {
    if (bits_ < 48) refill();
    if (cache_ != 0) {
      unsigned lz = unsigned(__builtin_clzll(cache_));
      if (lz + 1 + k <= bits_) {
        uint64_t c = (cache_ << lz) << 1;
        uint32_t low = uint32_t((c >> 1) >> (63 - k));
        cache_ = c << k;
        bits_ -= lz + 1 + k;
        return (uint32_t(lz) << k) | low;
      }
    }
    uint32_t q = readUnary();
    return uint32_t(uint64_t(q) << k) | read(k);
  }

  // `count` Rice codes with parameter k in [0, 31], as signed values. The hot loop of the
  // decoder: the reader's state lives in locals so that stores to `out` (which may alias
  // `unsigned` members as far as the compiler knows) do not force reloads.
  void readRiceSigned(int32_t* out, unsigned count, unsigned k) {
    const uint8_t* const data = data_;
    const size_t size = size_;
    size_t pos = pos_;
    uint64_t cache = cache_;
    unsigned bits = bits_;
    for (unsigned i = 0; i < count; ++i) {
      if (bits < 48 && pos + 8 <= size) {
        unsigned take = (64 - bits) >> 3;
        uint64_t w = LoadBigEndian64(data + pos);
        if (take < 8) w &= ~uint64_t(0) << (64 - 8 * take);
        cache |= w >> bits;
        pos += take;
        bits += 8 * take;
      }
      uint32_t u;
      unsigned lz = cache != 0 ? unsigned(__builtin_clzll(cache)) : 64;
      if (lz + 1 + k <= bits) {
        uint64_t c = (cache << lz) << 1;
        u = (uint32_t(lz) << k) | uint32_t((c >> 1) >> (63 - k));
        cache = c << k;
        bits -= lz + 1 + k;
      } else {  // a long code, or the end of the span: the careful path
        pos_ = pos, cache_ = cache, bits_ = bits;
        u = readRice(k);
        pos = pos_, cache = cache_, bits = bits_;
      }
      out[i] = int32_t((u >> 1) ^ (0u - (u & 1)));
    }
    pos_ = pos, cache_ = cache, bits_ = bits;
  }

 private:
  void refill() {
    if (pos_ + 8 <= size_) {
      unsigned take = (64 - bits_) >> 3;
      if (take == 0) return;
      uint64_t w = LoadBigEndian64(data_ + pos_);
      if (take < 8) w &= ~uint64_t(0) << (64 - 8 * take);
      cache_ |= w >> bits_;
      pos_ += take;
      bits_ += 8 * take;
    } else {
      while (bits_ <= 56 && pos_ < size_) {
        cache_ |= uint64_t(data_[pos_++]) << (56 - bits_);
        bits_ += 8;
      }
    }
  }

  static uint64_t LoadBigEndian64(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    w = __builtin_bswap64(w);
#endif
    return w;
  }

  uint32_t readPastEnd(unsigned n) {
    uint32_t v = uint32_t(cache_ >> (64 - n));
    cache_ = 0;
    bits_ = 0;
    overrun_ = true;
    return v;
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;      // next byte to load into the cache
  uint64_t cache_ = 0;  // MSB-aligned; bits below the valid ones are zero
  unsigned bits_ = 0;   // valid bits in the cache
  bool overrun_ = false;
};

}  // namespace audiolib::flac
