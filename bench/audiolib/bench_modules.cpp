// Rendering speed of the module decoder against the reference player, openmpt123, on the
// same modules: the decoder renders a whole module to floats, openmpt123 renders it to
// floats on its standard output (thrown away). Natively both run here, on Debian's
// libopenmpt; the native run also leaves openmpt123's figures in a file. The Windows build
// (bass.dll's own cross-built libopenmpt, under Wine, where openmpt123 cannot run) measures
// itself against the figures the native run of the same `make bench` left there.
// Prints figures only.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "audiolib/byte_sources.h"
#include "audiolib/module_decoder.h"
#include "bench/support/best_of.h"

namespace {

using benchsupport::kRuns;
const char* const kModules[] = {"biniax_common02.it", "mph.xm", "test.mod",
                                "converted_from_mod_vorbis.mo3"};

volatile float g_sink;

bool RenderOurs(const std::string& path, double* seconds) {
  auto d = audiolib::OpenModuleDecoder(audiolib::OpenFileSource(path.c_str()));
  if (!d) return false;
  std::vector<float> buf(4096 * 2);
  float sum = 0;
  size_t n, total = 0;
  while ((n = d->read(buf.data(), 4096)) > 0) {
    sum += buf[n - 1];
    total += n;
  }
  g_sink = sum;
  *seconds = double(total) / audiolib::kModuleSampleRate;
  return total > 0;
}

#ifndef _WIN32
double MeasureReference(const std::string& path) {
  const std::string cmd = "openmpt123 --batch --quiet --samplerate 44100 --float --stdout '" +
                          path + "' > /dev/null 2>&1";
  return benchsupport::BestWallSeconds([&] { return std::system(cmd.c_str()) == 0; });
}
#endif

}  // namespace

int main() {
  std::printf("Goal: the decoder renders at least 0.9x as fast as openmpt123 (ratio >= 0.90).\n");
#ifdef _WIN32
  std::printf(
      "Windows: bass.dll's libopenmpt under Wine; openmpt123 figures from the native "
      "run of this `make bench`.\n");
  std::map<std::string, double> reference;
  if (FILE* f = std::fopen(LYRAFEN_REFERENCE_FILE, "r")) {
    char name[256];
    double ms;
    while (std::fscanf(f, "%255s %lf", name, &ms) == 2) reference[name] = ms / 1e3;
    std::fclose(f);
  }
#else
  FILE* out = std::fopen(LYRAFEN_REFERENCE_FILE, "w");
#endif
  for (const char* name : kModules) {
    const std::string path = std::string(LYRAFEN_MODULE_FIXTURES) + "/" + name;
    double audio = 0;
    const double ours = benchsupport::BestWallSeconds([&] { return RenderOurs(path, &audio); });
#ifdef _WIN32
    const double ref = reference.count(name) ? reference[name] : -1;
#else
    const double ref = MeasureReference(path);
    if (out != nullptr && ref > 0) std::fprintf(out, "%s %.3f\n", name, ref * 1e3);
#endif
    if (ours < 0) {
      std::printf("%-30s failed\n", name);
      continue;
    }
    std::printf("%-30s %6.1f s of audio  ours %7.1f ms (%5.0fx real time)", name, audio, ours * 1e3,
                audio / ours);
    if (ref > 0) {
      std::printf("  openmpt123 %7.1f ms  ratio %.2f\n", ref * 1e3, ref / ours);
    } else {
      std::printf("  openmpt123 not measured\n");
    }
  }
#ifndef _WIN32
  if (out != nullptr) std::fclose(out);
#endif
  return 0;
}
