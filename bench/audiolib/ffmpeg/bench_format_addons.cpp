// Decoding speed of each format add-on's core against its decoding library driven directly in
// this process on the same file, measured in the same run: a loop over libavformat and
// libavcodec (for WavPack, over libwavpack, which that add-on uses), so the ratio is the
// add-on's own overhead, which is ours. The `ffmpeg -f null` run (and `wvunpack`) stands
// beside it: a whole program, its start-up and library loading included. 60-second files
// made here with Debian's encoders, and the real files of the tests for the formats Debian
// cannot encode. Prints figures; the goal is a ratio of at least 0.9 against the in-process
// loop (ours at least nine tenths as fast as the library alone).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/audiolib/ffmpeg/addon_bench.h"
#include "bench/support/best_of.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#include <wavpack/wavpack.h>

namespace {

using addonbench::Case;
using addonbench::Run;
using benchsupport::BestCpuSeconds;
using benchsupport::CpuOf;
using benchsupport::kRuns;

bool DecodeOurs(const std::string& path, const char* family, double* seconds, float* sink) {
  std::unique_ptr<audiolib::Decoder> d = addonbench::OpenAddonCore(path, family);
  if (!d) return false;
  std::vector<float> buf(4096 * size_t(d->format().channels));
  size_t n;
  while ((n = d->read(buf.data(), 4096)) > 0) *sink += buf[n - 1];
  *seconds = double(d->lengthFrames()) / d->format().sampleRate;
  return true;
}

// The reference: the FFmpeg libraries the add-on uses, driven as plainly as they go, one
// thread as the add-on decodes: every packet of the audio stream read and decoded.
bool DecodeWithLibavcodec(const std::string& path, float* sink) {
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return false;
  bool ok = false;
  AVCodecContext* dec = nullptr;
  const AVCodec* codec = nullptr;
  const int index = avformat_find_stream_info(fmt, nullptr) >= 0
                        ? av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0)
                        : -1;
  if (index >= 0 && (dec = avcodec_alloc_context3(codec)) != nullptr &&
      avcodec_parameters_to_context(dec, fmt->streams[index]->codecpar) >= 0) {
    dec->thread_count = 1;
    if (avcodec_open2(dec, codec, nullptr) >= 0) {
      AVPacket* packet = av_packet_alloc();
      AVFrame* frame = av_frame_alloc();
      auto drain = [&] {
        while (avcodec_receive_frame(dec, frame) == 0) {
          *sink += float(frame->nb_samples);
          av_frame_unref(frame);
        }
      };
      while (av_read_frame(fmt, packet) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(dec, packet) >= 0) drain();
        av_packet_unref(packet);
      }
      avcodec_send_packet(dec, nullptr);
      drain();
      av_frame_free(&frame);
      av_packet_free(&packet);
      ok = true;
    }
  }
  avcodec_free_context(&dec);
  avformat_close_input(&fmt);
  return ok;
}

// The same for WavPack's add-on: libwavpack with the add-on's options.
bool DecodeWithLibwavpack(const std::string& path, float* sink) {
  char error[80] = {};
  WavpackContext* wv =
      WavpackOpenFileInput(path.c_str(), error, OPEN_NORMALIZE | OPEN_DSD_AS_PCM, 0);
  if (!wv) return false;
  std::vector<int32_t> buffer(4096 * size_t(WavpackGetNumChannels(wv)));
  uint32_t n;
  while ((n = WavpackUnpackSamples(wv, buffer.data(), 4096)) > 0) *sink += float(buffer[0]);
  WavpackCloseFile(wv);
  return true;
}

}  // namespace

int main() {
  char dirTemplate[] = "/tmp/lyrafen-addon-bench-XXXXXX";
  const char* dir = mkdtemp(dirTemplate);
  if (!dir) return 1;
  const std::string d = dir;
  const std::string ff = "ffmpeg -nostdin -v error -y ";
  const std::string data = LYRAFEN_ADDON_DATA;
  if (!addonbench::MakeSourceMinute(d)) {
    std::printf("could not make the source file (sox needed)\n");
    return 1;
  }
  const Case cases[] = {
      {"AAC in MP4, 128 kb/s", "aac", "a.m4a", "-i in.wav -c:a aac -b:a 128k a.m4a"},
      {"AAC in ADTS, 128 kb/s", "aac", "a.aac", "-i in.wav -c:a aac -b:a 128k a.aac"},
      {"Apple Lossless", "alac", "a.m4a.alac.m4a", "-i in.wav -c:a alac a.m4a.alac.m4a"},
      {"AC-3, 192 kb/s", "ac3", "a.ac3", "-i in48.wav -c:a ac3 -b:a 192k a.ac3"},
      {"E-AC-3, 192 kb/s", "ac3", "e.ac3", "-i in48.wav -c:a eac3 -b:a 192k -f eac3 e.ac3"},
      {"WMA 2, 128 kb/s", "wma", "a.wma", "-i in.wav -c:a wmav2 -b:a 128k a.wma"},
      {"True Audio", "tta", "a.tta", "-i in.wav -c:a tta a.tta"},
      {"WavPack (wavpack -hh)", "wv", "a.wv", nullptr},
      {"WavPack hybrid (wavpack -b256)", "wv", "h.wv", nullptr},
      {"Musepack SV8 (mpcenc)", "mpc", "a.mpc", nullptr},
      {"Monkey's Audio (real file, 3.5 s)", "ape", "mac-399.ape", nullptr},
      {"WMA Lossless (real file, 3.5 s)", "wma", "lossless.wma", nullptr},
  };
  bool made = Run("cd " + d + " && wavpack -q -y -hh in.wav -o a.wv && " +
                  "wavpack -q -y -b256 in.wav -o h.wv && " +
                  "mpcenc --silent --overwrite in.wav a.mpc && cp " + data + "/mac-399.ape " +
                  data + "/lossless.wma .");
  std::printf("CPU time, best of %d; ratio = the library in this process / ours (goal >= 0.9)\n",
              kRuns);
  std::printf("%-36s %12s %10s %10s %8s %6s\n", "file", "ffmpeg prog", "library", "ours", "x real",
              "ratio");
  float sink = 0;
  for (const Case& c : cases) {
    const std::string path = d + "/" + c.file;
    if ((c.make != nullptr && !Run("cd " + d + " && " + ff + c.make)) ||
        (c.make == nullptr && !made)) {
      std::printf("%-36s could not make the file\n", c.label);
      continue;
    }
    const bool wavpack = std::string(c.family) == "wv";
    double length = 0;
    double program =
        BestCpuSeconds(CpuOf::kChildren, [&] { return Run(ff + "-i " + path + " -f null -"); });
    double library = BestCpuSeconds(CpuOf::kThisProcess, [&] {
      return wavpack ? DecodeWithLibwavpack(path, &sink) : DecodeWithLibavcodec(path, &sink);
    });
    double ours = BestCpuSeconds(CpuOf::kThisProcess,
                                 [&] { return DecodeOurs(path, c.family, &length, &sink); });
    if (program <= 0 || library <= 0 || ours <= 0) {
      std::printf("%-36s a decoder failed\n", c.label);
      continue;
    }
    std::printf("%-36s %10.1fms %8.1fms %8.1fms %7.0fx %6.2f%s\n", c.label, program * 1e3,
                library * 1e3, ours * 1e3, length / ours, library / ours,
                wavpack ? "  (library: libwavpack)" : "");
    if (wavpack) {
      double unpack = BestCpuSeconds(
          CpuOf::kChildren, [&] { return Run("wvunpack -q -y " + path + " -o /dev/null"); });
      if (unpack > 0) {
        std::printf("%-36s %10.1fms  (wvunpack, WavPack's own program)\n", "", unpack * 1e3);
      }
    }
  }
  std::printf("(checksum %g)\n", double(sink));
  Run("rm -rf " + d);
  return 0;
}
