// Shared by the FLAC tests: the testbench folder, files, and the reference decoder `flac -d`.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audiolib/flac/flac_stream.h"

namespace flactest {

// The public FLAC testbench: `flac-test-files` in the `shared/` folder beside the source
// tree. Empty when it is not there (the tests that need it then fail, naming where they
// looked: ExpectedTestbenchDir()).
std::string TestbenchDir();
std::string ExpectedTestbenchDir();
// Files of one testbench group ("subset", "uncommon", "faulty"), sorted; empty if absent.
std::vector<std::string> TestbenchFiles(const std::string& group);

std::vector<uint8_t> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// A fresh scratch directory for this test process.
std::string ScratchDir();
// Runs a shell command; true when it exits with 0.
bool Run(const std::string& command);

struct Pcm {
  int channels = 0;
  int bits = 0;
  std::vector<int32_t> samples;  // interleaved, at their own depth (not left-justified)
  size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

// Decodes with the reference `flac -d` and reads its output back, expecting `channels` of
// `bits` (as our decoder reports them). False when the reference refuses the file.
bool ReferenceDecode(const std::string& flacPath, int channels, int bits, Pcm* out);

std::unique_ptr<audiolib::flac::FlacStream> OpenBytes(std::vector<uint8_t> bytes);
std::unique_ptr<audiolib::flac::FlacStream> OpenPath(const std::string& path);
// Reads everything (in chunks of `chunk` frames) up to `maxFrames`.
Pcm DecodeAll(audiolib::flac::FlacStream& s, size_t chunk = 4096, size_t maxFrames = SIZE_MAX);

// Makes a FLAC file with sox + flac: `soxSynth` is what follows "synth" for sox,
// `encodeArgs` extra flac options. Returns the path, or "" on failure.
std::string MakeFlac(const std::string& name, int rate, int channels, int bits,
                     const std::string& soxSynth, const std::string& encodeArgs = "");

}  // namespace flactest
