// The shortcut files Windows shows for the tracks of an audio CD (Track01.cda ...): a
// 44-byte RIFF file of form "CDDA" naming the track, the disc and where the track lies.
#pragma once
#include <cstddef>
#include <cstdint>

namespace audiolib {

struct CdaTrack {
  int number = 0;             // 1..99
  uint32_t volumeSerial = 0;  // of the disc, as the system reports its volume
  uint32_t firstSector = 0;   // logical block address of the track's first sector
  uint32_t sectors = 0;       // the track's length in sectors (1/75 s each)
};

// Audio CD sectors: 2352 bytes of 16-bit little-endian stereo at 44.1 kHz.
constexpr int kCdSampleRate = 44100;
constexpr size_t kCdSectorBytes = 2352;
constexpr int64_t kCdFramesPerSector = 588;
// No disc holds more: 99 minutes at 75 sectors a second.
constexpr uint32_t kMaxCdSectors = 99 * 60 * 75;

// Reads a .cda file's bytes. False for anything else, and for a track that could not be on
// a disc (number 0 or past 99, no sectors, ending past the largest disc).
bool ParseCdaFile(const uint8_t* data, size_t size, CdaTrack* track);

}  // namespace audiolib
