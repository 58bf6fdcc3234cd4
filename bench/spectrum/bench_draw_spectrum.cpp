// Cost of one spectrum frame on the player's 147 × 35 canvas while a real stream plays
// through the built bass.dll: the whole DrawSpectrum (FFT request, compose, draw, copy),
// and the frame arithmetic alone for comparison. Goal: under 0.3 ms a frame.
#include <windows.h>

#include <cstdio>
#include <string>

#include "audio/audio_engine.h"
#include "bench/support/best_of.h"
#include "spectrum/draw_spectrum.h"
#include "spectrum/spectrum_frame.h"
#include "state/paths.h"
#include "toolkit/canvas.h"
#include "toolkit/form.h"
#include "toolkit/message_loop.h"

namespace {

// The build folder: this exe sits in <build>\bench\playback.
std::string BuildDir() {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string dir = exe;
  for (int up = 0; up < 3; ++up) dir = dir.substr(0, dir.find_last_of('\\'));
  return dir;
}

class BenchForm : public tk::Form {
 public:
  tk::Canvas canvas;

 protected:
  void buildControls() override { canvas.create(*this, tk::ControlSpec{75, 52, 147, 35, ""}); }
};

}  // namespace

int main() {
  char path[32768];
  DWORD n = GetEnvironmentVariableA("PATH", path, sizeof path);
  const std::string build = BuildDir();
  std::string value = build + "\\Lyrafen;" + std::string(path, n < sizeof path ? n : 0);
  SetEnvironmentVariableA("PATH", value.c_str());
  ProgramDir = build + "\\Lyrafen";

  tk::Initialise();
  BenchForm form;
  tk::FormSpec spec;
  spec.width = 300;
  spec.height = 165;
  spec.caption = "bench";
  form.load(spec, true);

  Engine.Init();
  const std::string tone = build + "\\fixtures\\playback\\tone_10s.wav";
  uint32_t stream = Engine.OpenStream(tone);
  if (!stream || !Engine.Play(stream)) {
    std::printf("could not play %s\n", tone.c_str());
    return 1;
  }
  tk::ProcessPendingMessages();
  Sleep(200);

  constexpr int kFrames = 3000;
  // Warm-up, then timed frames; pending paints are handled outside the timed part.
  for (int i = 0; i < 100; ++i) DrawSpectrum(form.canvas, stream, 3289650, 3289650, 57472);
  double start = benchsupport::NowSeconds();
  for (int i = 0; i < kFrames; ++i) DrawSpectrum(form.canvas, stream, 3289650, 3289650, 57472);
  double perFrame = (benchsupport::NowSeconds() - start) / kFrames * 1000.0;
  tk::ProcessPendingMessages();

  float bars[spectrum::kBins] = {}, peaks[spectrum::kBins] = {}, fft[spectrum::kBins] = {};
  for (int k = 0; k < spectrum::kBins; ++k) fft[k] = (k % 7) * 0.01f;
  spectrum::FrameLines lines;
  constexpr int kComposes = 200000;
  start = benchsupport::NowSeconds();
  for (int i = 0; i < kComposes; ++i) {
    fft[i % spectrum::kBins] += 0.001f;
    spectrum::ComposeFrame(bars, peaks, fft, 147, 35, 3, &lines);
  }
  double composeUs = (benchsupport::NowSeconds() - start) / kComposes * 1e6;

  std::printf("DrawSpectrum: %.4f ms a frame (goal < 0.3 ms; %.2f %% of the 30 ms period)\n",
              perFrame, perFrame / 30.0 * 100.0);
  std::printf("frame arithmetic alone: %.3f us a frame (%d lines)\n", composeUs, lines.count);
  Engine.Stop(stream);
  Engine.CloseStream(stream);
  Engine.Free();
  form.destroy();
  return 0;
}
