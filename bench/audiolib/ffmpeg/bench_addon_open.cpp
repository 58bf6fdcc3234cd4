// How long each format add-on's core takes to open a one-hour file (the player opens a
// stream on its window thread), beside FFmpeg's own opening of the same file measured in
// the same run: avformat_open_input and avformat_find_stream_info, what any FFmpeg player
// does first. Wall time, best of five; the goal is at most 50 ms for ours.
// Where the container only estimates the length, also how long the pass over the file
// takes until the exact length replaces the estimate (from the open, best of five).
// Then seeking in the one-hour WMA and Musepack files, whose timestamps cannot say exactly
// where a jump landed: ours, exact, beside FFmpeg's own jump by timestamp (which lands up to
// a frame or packet away) followed by the first frame it decodes.
#include <unistd.h>

#include <algorithm>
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

namespace {

using addonbench::Case;
using addonbench::Run;
using benchsupport::BestWallSeconds;
using benchsupport::kRuns;

bool OpenOurs(const std::string& path, const char* family, double* seconds) {
  std::unique_ptr<audiolib::Decoder> d = addonbench::OpenAddonCore(path, family);
  if (!d) return false;
  *seconds = double(d->lengthFrames()) / d->format().sampleRate;
  return true;
}

// Seconds from the open until the length is exact (0 when it is exact at opening), and the
// estimate and the exact length in seconds of audio; -1 when the file does not open.
double LengthPass(const std::string& path, const char* family, double* estimate, double* exact) {
  const double t0 = benchsupport::NowSeconds();
  std::unique_ptr<audiolib::Decoder> d = addonbench::OpenAddonCore(path, family);
  if (!d) return -1;
  const double rate = d->format().sampleRate;
  *estimate = double(d->lengthFrames()) / rate;
  if (!d->lengthIsEstimate()) {
    *exact = *estimate;
    return 0;
  }
  while (d->lengthIsEstimate()) usleep(500);
  *exact = double(d->lengthFrames()) / rate;
  return benchsupport::NowSeconds() - t0;
}

bool OpenReference(const std::string& path) {
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return false;
  const bool ok = avformat_find_stream_info(fmt, nullptr) >= 0;
  avformat_close_input(&fmt);
  return ok;
}

// FFmpeg's own seek: a jump by timestamp to `fraction` of the file, then the first frame
// decoded after it.
bool SeekWithFfmpeg(AVFormatContext* fmt, AVCodecContext* dec, int stream, double fraction) {
  const AVStream* st = fmt->streams[stream];
  const int64_t ts = int64_t(double(st->duration) * fraction);
  if (avformat_seek_file(fmt, stream, INT64_MIN, ts, ts, 0) < 0) return false;
  avcodec_flush_buffers(dec);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  bool got = false;
  while (!got && av_read_frame(fmt, packet) >= 0) {
    if (packet->stream_index == stream && avcodec_send_packet(dec, packet) >= 0) {
      got = avcodec_receive_frame(dec, frame) >= 0;
    }
    av_packet_unref(packet);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  return got;
}

// Ours: a seek to `fraction` of the length, then the first 1 024 sample frames read.
bool SeekOurs(audiolib::Decoder& d, double fraction) {
  static float pcm[1024 * 8];
  return d.seek(int64_t(double(d.lengthFrames()) * fraction)) && d.read(pcm, 1024) == 1024;
}

void BenchSeeks(const std::string& path, const char* family, const char* label) {
  std::printf("%s:\n", label);
  AVFormatContext* fmt = nullptr;
  AVCodecContext* dec = nullptr;
  const AVCodec* codec = nullptr;
  int stream = -1;
  if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) >= 0 &&
      avformat_find_stream_info(fmt, nullptr) >= 0) {
    stream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  }
  if (stream >= 0 && (dec = avcodec_alloc_context3(codec)) != nullptr &&
      avcodec_parameters_to_context(dec, fmt->streams[stream]->codecpar) >= 0 &&
      avcodec_open2(dec, codec, nullptr) >= 0) {
    const double ref = BestWallSeconds([&] { return SeekWithFfmpeg(fmt, dec, stream, 0.4); });
    std::printf("  FFmpeg's own seek to 40 %% (inexact)              %10.1fms\n", ref * 1e3);
  }
  avcodec_free_context(&dec);
  avformat_close_input(&fmt);

  auto open = [&] { return addonbench::OpenAddonCore(path, family); };
  // Where nothing was decoded yet, a seek decodes on to its target.
  const double fresh = BestWallSeconds([&] {
    auto d = open();
    return d != nullptr && SeekOurs(*d, 0.9);
  });
  std::printf("  ours, to 90 %% of a stream just opened             %10.1fms\n", fresh * 1e3);
  // Behind the furthest point decoded (the player has played or sought past it): a jump.
  auto d = open();
  if (d == nullptr || !SeekOurs(*d, 0.95)) return;
  const double back = BestWallSeconds([&] { return SeekOurs(*d, 0.4); });
  std::printf("  ours, back to 40 %% from 95 %%                      %10.1fms\n", back * 1e3);
}

}  // namespace

int main() {
  char dirTemplate[] = "/tmp/lyrafen-open-bench-XXXXXX";
  const char* dir = mkdtemp(dirTemplate);
  if (!dir) return 1;
  av_log_set_level(AV_LOG_QUIET);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is measured
  const std::string d = dir;
  // A minute of music-like sound for the lossy formats, looped to an hour without
  // re-encoding; the lossless ones are encoded over an hour of a quiet tone (small files,
  // the same headers and tables as music of that length).
  const std::string ff = "ffmpeg -nostdin -v error -y ";
  const std::string loop = ff + "-stream_loop 59 -i ";
  const std::string tone =
      "sox -V1 -q -n -r 44100 -c 2 -b 16 -t wav - synth 3600 sine 440 vol 0.01";
  if (!addonbench::MakeSourceMinute(d)) {
    std::printf("could not make the source file (sox needed)\n");
    return 1;
  }
  const Case cases[] = {
      {"AAC in MP4", "aac", "h.m4a", "-i in.wav -c:a aac -b:a 128k m.m4a"},
      {"AAC in ADTS", "aac", "h.aac", "-i in.wav -c:a aac -b:a 128k m.aac"},
      {"AC-3", "ac3", "h.ac3", "-i in48.wav -c:a ac3 -b:a 192k m.ac3"},
      {"E-AC-3", "ac3", "h.eac3", "-i in48.wav -c:a eac3 -b:a 192k -f eac3 m.eac3"},
      {"WMA 2", "wma", "h.wma", "-i in.wav -c:a wmav2 -b:a 128k m.wma"},
      {"Apple Lossless", "alac", "h.alac.m4a", nullptr},
      {"True Audio", "tta", "h.tta", nullptr},
      {"Musepack SV8", "mpc", "h.mpc", nullptr},
      {"WavPack", "wv", "h.wv", nullptr},
  };
  struct SeekFile {
    std::string path;
    const char* family;
    const char* label;
  };
  std::vector<SeekFile> seekFiles;  // kept for the seeks
  std::printf("Opening a one-hour file: wall time, best of %d (goal: ours <= 50 ms)\n", kRuns);
  std::printf("%-16s %12s %12s %10s\n", "format", "FFmpeg open", "ours", "length");
  for (const Case& c : cases) {
    const std::string file = c.file;
    bool made;
    if (c.make != nullptr) {
      // Made as a minute's file, m.<ext> (the arguments name it), looped into h.<ext>.
      const std::string minute = "m" + file.substr(1);
      made = Run("cd " + d + " && " + ff + c.make + " && " + loop + minute + " -c copy " + file);
    } else if (file == "h.alac.m4a") {
      made = Run("cd " + d + " && " + tone + " | " + ff + "-i - -c:a alac " + file);
    } else if (file == "h.tta") {
      made = Run("cd " + d + " && " + tone + " | " + ff + "-i - -c:a tta " + file);
    } else if (file == "h.mpc") {
      made = Run("cd " + d + " && " + tone + " | mpcenc --silent --overwrite - " + file);
    } else {
      made = Run("cd " + d + " && " + tone + " | wavpack -q -y -i - -o " + file);
    }
    const std::string path = d + "/" + file;
    if (!made) {
      std::printf("%-16s could not make the file\n", c.label);
      continue;
    }
    double length = 0;
    const double ref = BestWallSeconds([&] { return OpenReference(path); });
    const double ours = BestWallSeconds([&] { return OpenOurs(path, c.family, &length); });
    if (ref < 0 || ours < 0) {
      std::printf("%-16s could not open the file\n", c.label);
      continue;
    }
    std::printf("%-16s %10.1fms %10.1fms %9.0fs\n", c.label, ref * 1e3, ours * 1e3, length);
    double estimate = 0, exact = 0, pass = 1e9;
    for (int i = 0; i < kRuns; ++i)
      pass = std::min(pass, LengthPass(path, c.family, &estimate, &exact));
    if (pass > 0) {
      std::printf("%-16s pass to the exact length %8.0fms (estimate %.3fs, exact %.3fs)\n", "",
                  pass * 1e3, estimate, exact);
    }
    if (std::string(c.family) == "wma" || std::string(c.family) == "mpc") {
      seekFiles.push_back({path, c.family, c.label});
    } else {
      Run("rm -f " + path);
    }
  }
  std::printf("Monkey's Audio: no one-hour file (Debian has no encoder for it)\n");
  std::printf(
      "Seeking in the one-hour files whose timestamps cannot place a jump (exact; goal: a\n"
      "seek takes no longer than the player's next buffer, tens of milliseconds): wall time,\n"
      "best of %d\n",
      kRuns);
  for (const auto& f : seekFiles) BenchSeeks(f.path, f.family, f.label);
  Run("rm -rf " + d);
  return 0;
}
