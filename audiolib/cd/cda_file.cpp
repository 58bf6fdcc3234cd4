#include "audiolib/cd/cda_file.h"

#include <cstring>

#include "audiolib/byte_order.h"

namespace audiolib {

bool ParseCdaFile(const uint8_t* d, size_t size, CdaTrack* track) {
  // "RIFF" size "CDDA" "fmt " 24: version, track, serial, first sector, sectors, and the
  // same two places as minute/second/frame (which add the 2 s lead-in; not needed).
  if (d == nullptr || size < 44 || std::memcmp(d, "RIFF", 4) != 0 ||
      std::memcmp(d + 8, "CDDA", 4) != 0 || std::memcmp(d + 12, "fmt ", 4) != 0 ||
      LoadLE32(d + 16) < 24) {
    return false;
  }
  CdaTrack t;
  t.number = LoadLE16(d + 22);
  t.volumeSerial = LoadLE32(d + 24);
  t.firstSector = LoadLE32(d + 28);
  t.sectors = LoadLE32(d + 32);
  if (t.number < 1 || t.number > 99 || t.sectors == 0 || t.sectors > kMaxCdSectors ||
      t.firstSector > kMaxCdSectors - t.sectors) {
    return false;
  }
  *track = t;
  return true;
}

}  // namespace audiolib
