// Speed of the built-in decoders against the reference tools on the same 60-second files
// (made here with sox, lame and oggenc), all measured in this run: WAVE and AIFF against
// sox writing floats, Vorbis against oggdec, Opus against opusdec; also the MPEG scanner's time to
// index a file and the spectrum FFT's cost per call (it runs every 30 ms). Prints figures only.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audiolib/builtin_decoders.h"
#include "audiolib/byte_sources.h"
#include "audiolib/mpeg_scanner.h"
#include "audiolib/spectrum_fft.h"
#include "bench/support/best_of.h"

namespace {

using benchsupport::kRuns;
constexpr double kAudioSeconds = 60.0;

bool Run(const std::string& cmd) { return std::system((cmd + " 2>/dev/null").c_str()) == 0; }

volatile float g_sink;

bool DecodeOurs(const std::string& path) {
  auto d = audiolib::OpenBuiltinDecoder(audiolib::OpenFileSource(path.c_str()));
  if (!d) return false;
  std::vector<float> buf(4096 * size_t(d->format().channels));
  float sum = 0;
  size_t n, total = 0;
  while ((n = d->read(buf.data(), 4096)) > 0) {
    sum += buf[n - 1];
    total += n;
  }
  g_sink = sum;
  return total > 0;
}

void Compare(const char* label, const std::string& file, const std::string& reference) {
  const double ours = benchsupport::BestWallSeconds([&] { return DecodeOurs(file); });
  const double ref = benchsupport::BestWallSeconds([&] { return Run(reference); });
  if (ours < 0 || ref < 0) {
    std::printf("%-28s failed\n", label);
    return;
  }
  std::printf("%-28s ours %7.1f ms (%6.0fx real time)  reference %7.1f ms  ratio %.2f\n", label,
              ours * 1e3, kAudioSeconds / ours, ref * 1e3, ref / ours);
}

void MeasureFft() {
  std::vector<float> in(audiolib::kSpectrumInputSamples), out(audiolib::kSpectrumBins);
  for (size_t i = 0; i < in.size(); ++i) in[i] = float((i * 37) % 101) / 101.0f - 0.5f;
  constexpr int kCalls = 200000;
  const double t = benchsupport::BestWallSeconds([&] {
    for (int i = 0; i < kCalls; ++i) {
      in[0] = float(i & 1);
      audiolib::SpectrumFft256(in.data(), out.data());
    }
    g_sink = out[3];
    return true;
  });
  std::printf("%-28s %.2f us per call (every 30 ms: %.4f%% of one core)\n", "spectrum FFT 256",
              t / kCalls * 1e6, t / kCalls / 0.030 * 100);
}

void MeasureMpegScan(const std::string& mp3) {
  size_t frames = 0;
  const double t = benchsupport::BestWallSeconds([&] {
    auto source = audiolib::OpenFileSource(mp3.c_str());
    auto scan = source ? audiolib::MpegScan::Scan(*source) : nullptr;
    frames = scan ? scan->frames().size() : 0;
    return frames > 0;
  });
  std::printf("%-28s %.2f ms to index %zu frames\n", "MPEG scan, 60 s VBR", t * 1e3, frames);
}

}  // namespace

int main() {
  char dirTemplate[] = "/tmp/lyrafen_bench_audiolib_XXXXXX";
  const char* made = mkdtemp(dirTemplate);
  if (!made) return 1;
  const std::string dir = made;
  const std::string wav = dir + "/in.wav", aiff = dir + "/in.aiff", ogg = dir + "/in.ogg",
                    mp3 = dir + "/in.mp3", opus = dir + "/in.opus";
  // Noise with a slow tremolo: nothing a codec finds unusually easy.
  const std::string music = "synth 60 pinknoise synth sine amod 3 vol 0.5";
  if (!Run("sox -R -q -n -r 44100 -c 2 -b 16 " + wav + " " + music) ||
      !Run("sox " + wav + " -b 24 " + aiff) || !Run("oggenc -Q -q 4 -o " + ogg + " " + wav) ||
      !Run("lame --quiet -V 2 " + wav + " " + mp3) || !Run("opusenc --quiet " + wav + " " + opus)) {
    std::printf("could not make the 60 s files (sox, oggenc, lame, opusenc)\n");
    return 1;
  }
  std::printf("60 s of stereo 44.1 kHz; best of %d runs; ratio > 1 means ours is faster\n", kRuns);
  Compare("WAVE 16-bit vs sox", wav, "sox " + wav + " -t f32 /dev/null");
  Compare("AIFF 24-bit vs sox", aiff, "sox " + aiff + " -t f32 /dev/null");
  Compare("Ogg Vorbis q4 vs oggdec", ogg, "oggdec -Q -o /dev/null " + ogg);
  Compare("Ogg Opus vs opusdec", opus, "opusdec --quiet --float " + opus + " /dev/null");
  MeasureMpegScan(mp3);
  MeasureFft();
  Run("rm -rf " + dir);
  return 0;
}
