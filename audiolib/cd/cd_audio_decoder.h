// A CD audio track as a Decoder: sectors fetched from a drive in blocks and turned into
// float samples, with exact length and seeking (every sector is 588 sample frames).
#pragma once
#include <cstdint>
#include <memory>

#include "audiolib/cd/cda_file.h"
#include "audiolib/decoder.h"

namespace audiolib {

// Raw audio sectors of a disc in a drive.
class CdSectorReader {
 public:
  virtual ~CdSectorReader() = default;
  // Reads `count` sectors from logical block `first` into `out` (count x 2352 bytes).
  virtual bool read(uint32_t first, uint32_t count, uint8_t* out) = 0;
};

// Sectors per read: a drive transfers at most 64 KiB at once on many controllers.
constexpr uint32_t kCdSectorsPerRead = 27;

// Finds the drive holding the track's disc and opens it; nullptr when there is none.
using CdDriveOpener = std::unique_ptr<CdSectorReader> (*)(const CdaTrack& track);

// Opens the track a .cda file names: parses the file, opens its disc through `openDrive` and
// reads the first sector. nullptr for anything else, or when no drive has the disc.
std::unique_ptr<Decoder> OpenCdaTrack(ByteSource& source, CdDriveOpener openDrive);

// The track `track` read through `reader`. A sector that cannot be read (a scratch the drive
// gives up on, the disc taken out) ends the stream there.
std::unique_ptr<Decoder> MakeCdAudioDecoder(const CdaTrack& track,
                                            std::unique_ptr<CdSectorReader> reader);

}  // namespace audiolib
