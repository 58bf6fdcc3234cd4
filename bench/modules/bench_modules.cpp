// Rendering speed of the module decoder against the reference player, openmpt123, on the
// same modules, both measured in this run: the decoder renders a whole module to floats,
// openmpt123 renders it to floats on its standard output (thrown away). Prints figures only.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audiolib/byte_sources.h"
#include "audiolib/module_decoder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;

// Best of kRuns: the figure least disturbed by other work on the machine.
template <typename F>
double Best(F f) {
  double best = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    auto t0 = Clock::now();
    if (!f()) return -1;
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  return best;
}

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

bool RenderReference(const std::string& path) {
  const std::string cmd = "openmpt123 --batch --quiet --samplerate 44100 --float --stdout '" +
                          path + "' > /dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

}  // namespace

int main() {
  std::printf("Goal: the decoder renders at least 0.9x as fast as openmpt123 (ratio >= 0.90).\n");
  for (const char* name : {"biniax_common02.it", "mph.xm", "test.mod"}) {
    const std::string path = std::string(LYRAFEN_MODULE_FIXTURES) + "/" + name;
    double audio = 0;
    const double ours = Best([&] { return RenderOurs(path, &audio); });
    const double ref = Best([&] { return RenderReference(path); });
    if (ours < 0 || ref < 0) {
      std::printf("%-20s failed\n", name);
      continue;
    }
    std::printf("%-20s %6.1f s of audio  ours %7.1f ms (%5.0fx real time)  openmpt123 %7.1f ms"
                "  ratio %.2f\n",
                name, audio, ours * 1e3, audio / ours, ref * 1e3, ref / ours);
  }
  return 0;
}
