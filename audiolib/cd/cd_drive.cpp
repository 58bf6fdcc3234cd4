/*
 * Finds the CD drive whose volume serial matches a .cda track and opens its device for raw audio
 * reads through IOCTL_CDROM_RAW_READ.
 */
#include "audiolib/cd/cd_drive.h"

// clang-format off
#include <windows.h>
#include <winioctl.h>
#include <ntddcdrm.h>
// clang-format on

namespace audiolib {
namespace {

class RawCdDrive : public CdSectorReader {
 public:
  explicit RawCdDrive(HANDLE device) : device_(device) {}
  ~RawCdDrive() override { CloseHandle(device_); }

  bool read(uint32_t first, uint32_t count, uint8_t* out) override {
    RAW_READ_INFO info = {};
    // The offset counts 2048-byte data sectors whatever the track holds.
    info.DiskOffset.QuadPart = LONGLONG(first) * 2048;
    info.SectorCount = count;
    info.TrackMode = CDDA;
    // The reply must fill every requested byte, so a partial transfer counts as a failure: 27
    // sectors want 63504 bytes.
    const DWORD want = DWORD(count * kCdSectorBytes);
    DWORD got = 0;
    return DeviceIoControl(device_, IOCTL_CDROM_RAW_READ, &info, sizeof info, out, want, &got,
                           nullptr) &&
           got == want;
  }

 private:
  HANDLE device_;
};

}  // namespace

std::unique_ptr<CdSectorReader> OpenCdDriveWithDisc(const CdaTrack& track) {
  // An empty drive must not raise the system's "insert a disk" box.
  DWORD oldMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
  std::unique_ptr<CdSectorReader> found;
  const DWORD drives = GetLogicalDrives();
  // Walks drive letters A to Z through the bitmask of present drives, stopping once one is opened.
  for (int i = 0; i < 26 && !found; ++i) {
    if (!(drives & (1u << i))) continue;
    char root[] = "A:\\";
    root[0] = char('A' + i);
    if (GetDriveTypeA(root) != DRIVE_CDROM) continue;
    DWORD serial = 0;
    // A CD drive whose volume information cannot be read, such as an empty one, is skipped.
    if (!GetVolumeInformationA(root, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0) ||
        serial != track.volumeSerial) {
      continue;
    }
    char device[] = "\\\\.\\A:";
    device[4] = char('A' + i);
    HANDLE h = CreateFileA(device, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) found = std::make_unique<RawCdDrive>(h);
  }
  // The thread's previous error mode is restored whether or not a drive was found.
  SetThreadErrorMode(oldMode, nullptr);
  return found;
}

}  // namespace audiolib
