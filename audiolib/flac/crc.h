// The two checksums of a FLAC frame: CRC-8 over the header, CRC-16 over the whole frame.
#pragma once
#include <cstddef>
#include <cstdint>

namespace audiolib::flac {

// CRC-8, polynomial x^8 + x^2 + x + 1, initial value 0.
uint8_t Crc8(const uint8_t* data, size_t n);
// CRC-16, polynomial x^16 + x^15 + x^2 + 1, initial value 0.
uint16_t Crc16(const uint8_t* data, size_t n);

}  // namespace audiolib::flac
