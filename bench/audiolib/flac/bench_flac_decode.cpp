// Decoding speed of our FLAC decoder against the reference `flac -d`, measured in the same
// run on the same 60-second files (made here with sox and flac). Prints figures; the goal is
// a ratio of at least 1.0 (ours at least as fast as the reference).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audiolib/byte_sources.h"
#include "audiolib/flac/flac_stream.h"
#include "bench/support/best_of.h"

namespace {

using benchsupport::BestCpuSeconds;
using benchsupport::CpuOf;
using benchsupport::kRuns;

// Success means the command exited with status zero.
bool Run(const std::string& cmd) { return std::system(cmd.c_str()) == 0; }

template <typename Sample, typename ReadFn>
bool DecodeOurs(const std::string& path, ReadFn read, uint64_t* checksum) {
  auto stream = audiolib::flac::FlacStream::Open(audiolib::OpenFileSource(path.c_str()));
  if (!stream) return false;
  std::vector<Sample> buf(4096 * size_t(stream->format().channels));
  uint64_t sum = 0;
  size_t n;
  while ((n = read(*stream, buf.data(), 4096)) > 0) sum += uint64_t(buf[n - 1]);
  *checksum += sum;
  return true;
}

// `rate` and `bits` go to sox for the source file; `synth` holds sox's synth arguments after the
// 60-second length.
struct Case {
  const char* label;
  int rate, bits;
  const char* synth;
};

// Each case writes in.wav, in.flac and out.wav in the same folder, overwriting the previous case's
// files.
void Measure(const std::string& dir, const Case& c) {
  const std::string wav = dir + "/in.wav", flac = dir + "/in.flac", out = dir + "/out.wav";
  if (!Run("sox -q -n -r " + std::to_string(c.rate) + " -c 2 -b " + std::to_string(c.bits) +
           " -e signed-integer " + wav + " synth 60 " + c.synth) ||
      !Run("flac -s -f -o " + flac + " " + wav + " 2>/dev/null")) {
    std::printf("%s: could not make the file (sox and flac needed)\n", c.label);
    return;
  }
  // Child-process CPU time, because flac runs as a program started by `Run`.
  double refDecode =
      BestCpuSeconds(CpuOf::kChildren, [&] { return Run("flac -d -s -f -o " + out + " " + flac); });
  double refTest = BestCpuSeconds(CpuOf::kChildren, [&] { return Run("flac -t -s " + flac); });
  uint64_t checksum = 0;
  // Ours is timed twice, once with int32 samples and once with float samples. Both runs add into
  // one checksum.
  double ints = BestCpuSeconds(CpuOf::kThisProcess, [&] {
    return DecodeOurs<int32_t>(
        flac, [](auto& s, int32_t* b, size_t n) { return s.readInt32(b, n); }, &checksum);
  });
  double floats = BestCpuSeconds(CpuOf::kThisProcess, [&] {
    return DecodeOurs<float>(
        flac, [](auto& s, float* b, size_t n) { return s.read(b, n); }, &checksum);
  });
  if (refDecode <= 0 || ints <= 0 || floats <= 0) {
    std::printf("%s: a decoder failed\n", c.label);
    return;
  }
  std::printf("%s (60 s stereo; CPU time, best of %d)\n", c.label, kRuns);
  std::printf("  flac -d (to WAV)        %8.1f ms\n", refDecode * 1e3);
  std::printf("  flac -t (no output)     %8.1f ms\n", refTest * 1e3);
  // 60 s of audio over the CPU time gives the real-time factor: 0.15 s gives 400x. The ratio is
  // the reference's time over ours: 200 ms against 160 ms gives 1.25.
  std::printf("  ours, int32 samples     %8.1f ms  %6.0fx real time  ratio vs flac -d %.2f\n",
              ints * 1e3, 60 / ints, refDecode / ints);
  std::printf("  ours, float samples     %8.1f ms  %6.0fx real time  ratio vs flac -d %.2f\n",
              floats * 1e3, 60 / floats, refDecode / floats);
  std::printf("  (checksum %llu)\n", static_cast<unsigned long long>(checksum));
}

}  // namespace

int main() {
  // mkdtemp replaces the XXXXXX in place, so the template must be a writable array.
  char dirTemplate[] = "/tmp/lyrafen-flac-bench-XXXXXX";
  const char* dir = mkdtemp(dirTemplate);
  if (!dir) return 1;
  const Case cases[] = {
      {"CD audio, 44.1 kHz 16-bit", 44100, 16, "pinknoise sine 200-2000 gain -8"},
      {"hi-res, 96 kHz 24-bit", 96000, 24, "pinknoise sine 200-2000 gain -8"},
  };
  for (const Case& c : cases) Measure(dir, c);
  Run(std::string("rm -rf ") + dir);
  return 0;
}
