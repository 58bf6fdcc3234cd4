// The system's CD drives, read raw through the CD-ROM device interface (Windows only).
#pragma once
#include <memory>

#include "audiolib/cd/cd_audio_decoder.h"

namespace audiolib {

// The CD drive holding the disc the track lies on (found by the disc's volume serial number,
// which the .cda file records), opened for raw audio reads; nullptr when no drive holds it,
// a drive is empty, or it cannot be opened.
std::unique_ptr<CdSectorReader> OpenCdDriveWithDisc(const CdaTrack& track);

}  // namespace audiolib
