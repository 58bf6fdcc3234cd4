/*
 * Builds FLAC fixtures by shelling out to sox and flac, decodes them with the reference `flac -d`
 * into Pcm, and hands byte vectors to FlacStream for the tests. Every generated file lives in the
 * one per-process directory from ScratchDir. MakeFlac writes `<name>.wav` and then `<name>.flac`
 * there. ReferenceDecode reuses the same `reference.raw` or `reference.wav` on each call, so one
 * decode's output is only valid until the next call. The testbench is found relative to the
 * LYRAFEN_SOURCE_DIR environment variable.
 */
#include "flac_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audiolib/byte_sources.h"

namespace fs = std::filesystem;

namespace flactest {

std::string TestbenchDir() {
  const char* src = std::getenv("LYRAFEN_SOURCE_DIR");
  if (src == nullptr) return "";
  // The testbench is expected beside the source tree in ../shared/flac-test-files.
  const fs::path dir = fs::path(src) / ".." / "shared" / "flac-test-files";
  std::error_code ec;
  // The result is empty when the variable is unset or the subset folder is absent; the error_code
  // overload avoids an exception.
  if (!fs::is_directory(dir / "subset", ec)) return "";
  // weakly_canonical resolves the ".." parts so the path reads cleanly.
  return fs::weakly_canonical(dir).string();
}

std::string ExpectedTestbenchDir() {
  const char* src = std::getenv("LYRAFEN_SOURCE_DIR");
  // A placeholder stands in for the variable when it is unset, so the failure message still shows
  // the layout; lexically_normal removes ".." without touching the disk.
  return (fs::path(src ? src : "<LYRAFEN_SOURCE_DIR unset>") / ".." / "shared" / "flac-test-files")
      .lexically_normal()
      .string();
}

std::vector<std::string> TestbenchFiles(const std::string& group) {
  std::vector<std::string> files;
  std::string dir = TestbenchDir();
  if (dir.empty()) return files;
  std::error_code ec;
  // With the error_code form, a missing group folder yields no entries instead of throwing.
  for (const auto& e : fs::directory_iterator(fs::path(dir) / group, ec)) {
    if (e.path().extension() == ".flac") files.push_back(e.path().string());
  }
  // Directory order is unspecified; sorting keeps test instantiation order the same on every run.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An unopenable file gives an empty stream, so the result is an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string ScratchDir() {
  // Made on first use, removed with everything in it when the test process ends.
  struct Scratch {
    std::string path;
    Scratch() {
      // mkdtemp replaces the XXXXXX with unique characters and needs a writable, NUL-terminated
      // buffer, hence the vector copy.
      std::string base = (fs::temp_directory_path() / "lyrafen-flac-XXXXXX").string();
      std::vector<char> buf(base.begin(), base.end());
      buf.push_back('\0');
      // If mkdtemp fails, path stays empty and the destructor removes nothing.
      if (const char* made = mkdtemp(buf.data())) path = made;
    }
    ~Scratch() {
      std::error_code ec;
      if (!path.empty()) fs::remove_all(path, ec);
    }
  };
  // A function-local static is built on the first call and destroyed at process exit, which
  // deletes the directory.
  static Scratch scratch;
  return scratch.path;
}

// std::system returns the shell's raw status; only 0 counts as success.
bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

namespace {

// Uses POSIX shell single quoting: each ' becomes '\'' ; for example, a'b becomes 'a'\''b'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Reads n bytes as little-endian; for example, {0x34, 0x12} with n = 2 gives 0x1234.
uint32_t Le(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

bool ParseWav(const std::vector<uint8_t>& w, Pcm* out) {
  if (w.size() < 12 || std::memcmp(w.data(), "RIFF", 4) || std::memcmp(w.data() + 8, "WAVE", 4)) {
    return false;
  }
  int container = 0, valid = 0;
  size_t pos = 12;
  while (pos + 8 <= w.size()) {
    uint32_t len = Le(&w[pos + 4], 4);
    const uint8_t* body = &w[pos + 8];
    // avail clamps the declared length to the bytes actually present, so a truncated data chunk
    // yields what it holds.
    size_t avail = std::min<size_t>(len, w.size() - pos - 8);
    if (!std::memcmp(&w[pos], "fmt ", 4) && avail >= 16) {
      out->channels = int(Le(body + 2, 2));
      container = int(Le(body + 14, 2));
      valid = container;
      // For WAVE_FORMAT_EXTENSIBLE (0xFFFE), the valid bits per sample sit at offset 18 of the fmt
      // body.
      if (Le(body, 2) == 0xFFFE && avail >= 20) valid = int(Le(body + 18, 2));
    } else if (!std::memcmp(&w[pos], "data", 4) && container > 0 && out->channels > 0) {
      int bytes = container / 8;
      out->bits = valid;
      size_t n = avail / size_t(bytes);
      out->samples.resize(n);
      for (size_t i = 0; i < n; ++i) {
        uint32_t u = Le(body + i * size_t(bytes), bytes);
        int32_t v;
        if (bytes == 1) {
          v = int32_t(u) - 128;  // 8-bit WAV is unsigned
        } else {
          // Sign-extends from the container width; for example, with a 24-bit container, 0xFFFFFF
          // shifts to 0xFFFFFF00 and arithmetic-shifts back to -1.
          v = int32_t(u << (32 - container)) >> (32 - container);
        }
        // Right-justifies to the valid depth; for example, 20 valid bits in a 24-bit container
        // shift right by 4.
        out->samples[i] = v >> (container - valid);
      }
      return true;
    }
    // RIFF chunks are padded to an even length, so an odd len skips one extra byte.
    pos += 8 + len + (len & 1);
  }
  return false;
}

}  // namespace

bool ReferenceDecode(const std::string& flacPath, int channels, int bits, Pcm* out) {
  const std::string dir = ScratchDir();
  // Whole-byte depths go through raw output; others, such as 12 or 20 bits, go through WAV so
  // ParseWav can read the valid-bits field.
  if (bits % 8 == 0 && channels > 0) {
    // Raw output for whole-byte depths: the WAV writer cannot be trusted when the stream
    // has no STREAMINFO (it leaves a stale header in the file).
    std::string raw = dir + "/reference.raw";
    // Removes the previous call's file from the shared scratch directory before decoding again.
    std::remove(raw.c_str());
    if (!Run("flac -d -s -f --force-raw-format --endian=little --sign=signed -o " + Quote(raw) +
             " " + Quote(flacPath) + " 2>/dev/null")) {
      return false;
    }
    std::vector<uint8_t> bytes = ReadFile(raw);
    const int width = bits / 8;
    out->channels = channels;
    out->bits = bits;
    // Any trailing partial sample is dropped by the integer division.
    out->samples.resize(bytes.size() / size_t(width));
    for (size_t i = 0; i < out->samples.size(); ++i) {
      uint32_t u = Le(&bytes[i * size_t(width)], width);
      // Sign-extends each sample from `bits`; at 32 bits the shifts are 0 and the value is taken
      // as is.
      out->samples[i] = int32_t(u << (32 - bits)) >> (32 - bits);
    }
    return true;
  }
  std::string wav = dir + "/reference.wav";
  std::remove(wav.c_str());
  if (!Run("flac -d -s -f -o " + Quote(wav) + " " + Quote(flacPath) + " 2>/dev/null")) {
    return false;
  }
  return ParseWav(ReadFile(wav), out);
}

std::unique_ptr<audiolib::flac::FlacStream> OpenBytes(std::vector<uint8_t> bytes) {
  // `bytes` is taken by value and copied into an in-memory source for the stream.
  return audiolib::flac::FlacStream::Open(audiolib::CopyMemorySource(bytes.data(), bytes.size()));
}

std::unique_ptr<audiolib::flac::FlacStream> OpenPath(const std::string& path) {
  return OpenBytes(ReadFile(path));
}

Pcm DecodeAll(audiolib::flac::FlacStream& s, size_t chunk, size_t maxFrames) {
  Pcm pcm;
  pcm.channels = s.format().channels;
  pcm.bits = s.bitsPerSample();
  // The buffer holds one chunk of interleaved frames; readInt32 counts in frames, not samples.
  std::vector<int32_t> buf(chunk * size_t(s.format().channels));
  size_t total = 0;
  while (total < maxFrames) {
    // The request is capped so the total never exceeds maxFrames; for example, chunk 100 and
    // maxFrames 100 give exactly one read of 100.
    size_t n = s.readInt32(buf.data(), std::min(chunk, maxFrames - total));
    if (n == 0) break;
    pcm.samples.insert(pcm.samples.end(), buf.begin(),
                       buf.begin() + long(n * size_t(s.format().channels)));
    total += n;
  }
  return pcm;
}

std::string MakeFlac(const std::string& name, int rate, int channels, int bits,
                     const std::string& soxSynth, const std::string& encodeArgs) {
  std::string wav = ScratchDir() + "/" + name + ".wav";
  std::string flac = ScratchDir() + "/" + name + ".flac";
  // -R -D: no random dither, so a fixture (and where a test damages it) is the same every run.
  std::string sox = "sox -q -R -D -n -r " + std::to_string(rate) + " -c " +
                    std::to_string(channels) + " -b " + std::to_string(bits) + " -e " +
                    (bits == 8 ? "unsigned-integer " : "signed-integer ") + Quote(wav) + " synth " +
                    soxSynth;
  // Stderr is discarded; any failing step makes MakeFlac return "".
  if (!Run(sox + " 2>/dev/null")) return "";
  if (!Run("flac -s -f " + encodeArgs + " -o " + Quote(flac) + " " + Quote(wav) + " 2>/dev/null")) {
    return "";
  }
  return flac;
}

}  // namespace flactest
