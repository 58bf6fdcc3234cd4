/*
 * Builds the CRC-8 and CRC-16 lookup tables once, on first use, through a function-local static,
 * then runs CRC-8 a byte at a time and CRC-16 four bytes per step over them.
 */
#include "audiolib/flac/crc.h"

#include <array>

namespace audiolib::flac {
namespace {

struct Tables {
  std::array<uint8_t, 256> crc8;
  // Four tables so CRC-16 consumes four bytes per step: it runs over every byte of every frame.
  std::array<std::array<uint16_t, 256>, 4> crc16;
};

Tables MakeTables() {
  Tables t{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned c8 = i;
    // Placing the byte in the high half lets the 16-bit register shift out MSB first.
    unsigned c16 = i << 8;
    for (int b = 0; b < 8; ++b) {
      c8 = (c8 & 0x80) ? ((c8 << 1) ^ 0x07) : (c8 << 1);
      c16 = (c16 & 0x8000) ? ((c16 << 1) ^ 0x8005) : (c16 << 1);
    }
    t.crc8[i] = uint8_t(c8);
    t.crc16[0][i] = uint16_t(c16);
  }
  for (unsigned i = 0; i < 256; ++i) {
    for (int k = 1; k < 4; ++k) {
      uint16_t prev = t.crc16[k - 1][i];
      // Table k gives a byte's effect with k zero bytes after it, so four lookups cover four
      // bytes.
      t.crc16[k][i] = uint16_t((prev << 8) ^ t.crc16[0][prev >> 8]);
    }
  }
  return t;
}

const Tables& GetTables() {
  static const Tables tables = MakeTables();
  return tables;
}

}  // namespace

uint8_t Crc8(const uint8_t* data, size_t n) {
  const auto& t = GetTables().crc8;
  uint8_t crc = 0;
  for (size_t i = 0; i < n; ++i) crc = t[crc ^ data[i]];
  return crc;
}

uint16_t Crc16(const uint8_t* data, size_t n) {
  const auto& t = GetTables().crc16;
  unsigned crc = 0;
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    // Only the first two bytes mix with the 16-bit register.
    unsigned a = ((crc >> 8) ^ data[i]) & 0xFF;
    unsigned b = (crc ^ data[i + 1]) & 0xFF;
    crc = t[3][a] ^ t[2][b] ^ t[1][data[i + 2]] ^ t[0][data[i + 3]];
  }
  // Leftover bytes go one at a time; the mask drops bits the shift pushed above 16.
  for (; i < n; ++i) crc = ((crc << 8) ^ t[0][((crc >> 8) ^ data[i]) & 0xFF]) & 0xFFFF;
  return uint16_t(crc);
}

}  // namespace audiolib::flac
