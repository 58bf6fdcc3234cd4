// .cda files as Windows writes them for an audio CD's tracks: 44 bytes, RIFF form "CDDA".
#pragma once
#include <cstdint>
#include <vector>

namespace cdtest {

inline std::vector<uint8_t> CdaFile(uint16_t track, uint32_t serial, uint32_t first,
                                    uint32_t sectors) {
  std::vector<uint8_t> b(44, 0);
  auto put = [&](size_t at, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  auto tag = [&](size_t at, const char* t) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(t[i]);
  };
  // Minute, second and frame of a sector count (the start adds the 2 s lead-in).
  auto msf = [&](size_t at, uint32_t s) {
    put(at, s % 75, 1);
    put(at + 1, s / 75 % 60, 1);
    put(at + 2, s / 75 / 60, 1);
  };
  tag(0, "RIFF");
  put(4, 36, 4);
  tag(8, "CDDA");
  tag(12, "fmt ");
  put(16, 24, 4);
  put(20, 1, 2);  // version
  put(22, track, 2);
  put(24, serial, 4);
  put(28, first, 4);
  put(32, sectors, 4);
  msf(36, first + 150);
  msf(40, sectors);
  return b;
}

}  // namespace cdtest
