// How long opening a three-hour MP3 takes (CBR, and VBR behind a Xing header) beside a
// three-second one, and beside a bare open and read of the file's first 64 KiB measured in
// the same run: the opener indexes only the file's start, and the index of the rest is made
// on the decoder's own thread while the stream plays. Also how long that pass takes until
// the exact length replaces the estimate. Wall time, best of five, files warm in the cache.
// The files are made once per build tree (a minute of lame's fastest encoding, looped to
// three hours without re-encoding).
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "audiolib/byte_sources.h"
#include "audiolib/mpeg_decoder.h"
#include "bench/support/best_of.h"

namespace {

using benchsupport::BestWallSeconds;
using benchsupport::kRuns;
using benchsupport::NowSeconds;

bool Run(const std::string& cmd) { return std::system((cmd + " 2>/dev/null").c_str()) == 0; }

// The frames are never decoded here: opening and indexing are what is measured.
class NoFrames : public audiolib::MpegFrameDecoder {
 public:
  void reset() override {}
  bool decode(const uint8_t*, size_t, std::vector<float>*) override { return false; }
};

bool BareRead(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  std::vector<char> buffer(64 * 1024);
  const bool ok = read(fd, buffer.data(), buffer.size()) == ssize_t(buffer.size());
  close(fd);
  return ok;
}

struct Figures {
  double open = -1;                // best of five
  double pass = -1;                // from the open to the exact length, best of five
  double estimate = 0, exact = 0;  // seconds of audio
};

Figures Measure(const std::string& path) {
  Figures f;
  for (int i = 0; i < kRuns; ++i) {
    const double t0 = NowSeconds();
    auto d = audiolib::OpenMpegDecoder(audiolib::OpenFileSource(path.c_str()));
    const double t1 = NowSeconds();
    if (!d) return {};
    const double rate = d->format().sampleRate;
    f.estimate = double(d->lengthFrames()) / rate;
    while (d->lengthIsEstimate()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double t2 = NowSeconds();
    f.exact = double(d->lengthFrames()) / rate;
    f.open = f.open < 0 ? t1 - t0 : std::min(f.open, t1 - t0);
    f.pass = f.pass < 0 ? t2 - t0 : std::min(f.pass, t2 - t0);
  }
  return f;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string dir = LYRAFEN_LONG_MPEG_FIXTURES;
  const std::string wav = dir + "/minute.wav";
  const std::string shortFile = dir + "/3s.mp3", cbr = dir + "/3h_cbr.mp3",
                    vbr = dir + "/3h_vbr.mp3";
  const std::string loop = "ffmpeg -nostdin -v error -y -stream_loop 179 -i ";
  if (!Run("test -f " + dir + "/.done")) {
    if (!Run("mkdir -p " + dir) ||
        !Run("sox -R -q -n -r 44100 -c 2 -b 16 " + wav +
             " synth 60 pinknoise synth sine amod 3 vol 0.5") ||
        !Run("sox " + wav + " " + dir + "/3s.wav trim 0 3") ||
        !Run("lame --quiet -q 7 -b 128 " + dir + "/3s.wav " + shortFile) ||
        !Run("lame --quiet -q 7 -b 128 " + wav + " " + dir + "/m_cbr.mp3") ||
        !Run("lame --quiet -q 7 -V 5 " + wav + " " + dir + "/m_vbr.mp3") ||
        !Run(loop + dir + "/m_cbr.mp3 -c copy " + cbr) ||
        !Run(loop + dir + "/m_vbr.mp3 -c copy " + vbr) || !Run("touch " + dir + "/.done")) {
      std::printf("could not make the MP3 files (sox, lame and ffmpeg needed)\n");
      return 1;
    }
  }
  audiolib::SetMpegFrameDecoderFactory(
      [](const audiolib::MpegStreamInfo&) { return std::make_unique<NoFrames>(); });
  const double bare = BestWallSeconds([&] { return BareRead(cbr); });
  std::printf(
      "Opening an MP3: wall time, best of %d (goal: a three-hour file within 20 ms of a\n"
      "three-second one)\n",
      kRuns);
  std::printf("bare open + read of the first 64 KiB   %8.3f ms\n", bare * 1e3);
  std::printf("%-22s %10s %14s %12s %16s %10s\n", "file", "open", "ratio to bare", "estimate",
              "exact length", "pass");
  const Figures three = Measure(shortFile);
  const struct {
    const char* label;
    const std::string& path;
  } files[] = {{"3 s, 128 kbps", shortFile}, {"3 h, CBR 128 kbps", cbr}, {"3 h, VBR -V 5", vbr}};
  for (const auto& file : files) {
    const Figures f = file.path == shortFile ? three : Measure(file.path);
    if (f.open < 0) {
      std::printf("%-22s could not be opened\n", file.label);
      continue;
    }
    std::printf("%-22s %8.3f ms %13.1fx %11.1fs %15.1fs %7.1f ms\n", file.label, f.open * 1e3,
                f.open / bare, f.estimate, f.exact, f.pass * 1e3);
    if (file.path != shortFile) {
      std::printf("  %+.3f ms beside the three-second file\n", (f.open - three.open) * 1e3);
    }
  }
  audiolib::SetMpegFrameDecoderFactory(nullptr);
  return 0;
}
