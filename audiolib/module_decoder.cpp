#include "audiolib/module_decoder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <libopenmpt/libopenmpt.hpp>

#include "audiolib/byte_sources.h"
#include "audiolib/wrapped_module.h"

namespace audiolib {
namespace {

// The most silence added at the end to reach the computed length (one second).
constexpr int64_t kMaxSilentTailFrames = kModuleSampleRate;

// libopenmpt keeps a reference to its log stream for the module's whole life and writes
// loader warnings to it; a stream without a buffer drops them.
struct SilentLog {
  std::ostream stream{nullptr};
};

class ModuleDecoder : public Decoder {
 public:
  ModuleDecoder(std::unique_ptr<SilentLog> log, std::unique_ptr<openmpt::module> module,
                int64_t length)
      : log_(std::move(log)), module_(std::move(module)), length_(length) {}

  StreamFormat format() const override { return {kModuleSampleRate, 2}; }
  int64_t lengthFrames() const override { return length_; }

  size_t read(float* out, size_t frames) override {
    if (atEnd_) return 0;
    frames = size_t(std::min<int64_t>(int64_t(frames), std::max<int64_t>(length_ - position_, 0)));
    size_t done = 0;
    try {
      while (done < frames) {
        const size_t got =
            module_->read_interleaved_stereo(kModuleSampleRate, frames - done, out + done * 2);
        if (got == 0) break;
        done += std::min(got, frames - done);
      }
    } catch (...) {
      // A module the renderer cannot go on with ends where it stands.
      rendererEnded_ = true;
    }
    if (done < frames && !rendererEnded_) {
      rendererEnded_ = true;
      // Between songs of one file the renderer may stop a little before the length it
      // computed; silence makes up the difference, so the track ends where it said.
      if (length_ - (position_ + int64_t(done)) <= kMaxSilentTailFrames) {
        silentTail_ = true;
      }
    }
    if (silentTail_ && done < frames) {
      std::fill(out + done * 2, out + frames * 2, 0.0f);
      done = frames;
    }
    if (done == 0) atEnd_ = true;
    // Mixing many channels can go past full scale; the renderer does not clip floats.
    for (size_t i = 0; i < done * 2; ++i) {
      float& v = out[i];
      v = v >= -1.0f ? (v <= 1.0f ? v : 1.0f) : (v != v ? 0.0f : -1.0f);
    }
    position_ += int64_t(done);
    return done;
  }

  // The library moves to the start of a row, which may lie either side of the frame
  // asked for; this starts at a row at or before it and renders up to it, so the frame
  // heard next is the one asked for and the song still ends exactly at its length.
  bool seek(int64_t frame) override {
    frame = std::clamp<int64_t>(frame, 0, length_);
    try {
      const double target = double(frame) / kModuleSampleRate;
      double back = 0.0;
      double at = module_->set_position_seconds(target);
      for (int tries = 0; at > target && tries < 8; ++tries) {
        back = back * 2 + 0.25;
        at = module_->set_position_seconds(std::max(0.0, target - back));
      }
      int64_t skip = at > target ? 0 : frame - std::llround(at * kModuleSampleRate);
      float scratch[2 * 1024];
      while (skip > 0) {
        const size_t got = module_->read_interleaved_stereo(
            kModuleSampleRate, size_t(std::min<int64_t>(skip, 1024)), scratch);
        if (got == 0) break;
        skip -= int64_t(got);
      }
    } catch (...) {
      return false;
    }
    position_ = frame;
    atEnd_ = frame >= length_;
    rendererEnded_ = silentTail_ = false;
    return true;
  }

 private:
  std::unique_ptr<SilentLog> log_;  // outlives module_, which writes to it
  std::unique_ptr<openmpt::module> module_;
  int64_t length_;
  int64_t position_ = 0;
  bool atEnd_ = false;
  bool rendererEnded_ = false;  // the library has nothing more to give
  bool silentTail_ = false;     // it ended close enough to the length to pad with silence
};

}  // namespace

std::unique_ptr<Decoder> OpenModuleDecoder(std::shared_ptr<ByteSource> source) {
  if (!source) return nullptr;
  int64_t size = source->size();
  if (size <= 0 || size > kMaxModuleFileBytes) return nullptr;
  try {
    // A cheap look at the start first: most sources that reach here are other formats,
    // some of them large, and only a module is worth reading whole.
    std::vector<uint8_t> head(size_t(
        std::min<int64_t>(size, int64_t(openmpt::probe_file_header_get_recommended_size()))));
    if (!ReadExact(*source, 0, head.data(), head.size())) return nullptr;
    const bool wrapped = IsWrappedModule(head.data(), head.size());
    if (!wrapped && openmpt::probe_file_header(openmpt::probe_file_header_flags_default2,
                                               head.data(), head.size(), uint64_t(size)) ==
                        openmpt::probe_file_header_result_failure) {
      return nullptr;
    }
    std::vector<uint8_t> copy;
    const uint8_t* bytes = source->contiguousBytes();
    if (bytes == nullptr) {
      copy.resize(size_t(size));
      if (!ReadExact(*source, 0, copy.data(), copy.size())) return nullptr;
      bytes = copy.data();
    }
    std::vector<uint8_t> unwrapped;
    if (wrapped) {
      // The module inside, held to the same limit as a plain one; it must look like a
      // module as well.
      if (!UnwrapModule(bytes, size_t(size), size_t(kMaxModuleFileBytes), &unwrapped) ||
          openmpt::probe_file_header(openmpt::probe_file_header_flags_default2, unwrapped.data(),
                                     unwrapped.size()) ==
              openmpt::probe_file_header_result_failure) {
        return nullptr;
      }
      bytes = unwrapped.data();
      size = int64_t(unwrapped.size());
    }
    auto log = std::make_unique<SilentLog>();
    // One pass and a hard stop at the song's end; seeking keeps notes that started
    // before the new position sounding, as they would had the song played up to it.
    const std::map<std::string, std::string> ctls = {
        {"play.at_end", "stop"},
        {"seek.sync_samples", "1"},
    };
    auto module = std::make_unique<openmpt::module>(bytes, size_t(size), log->stream, ctls);
    // All of its songs one after another, as the reference player plays a file by default:
    // many modules hold more than one tune.
    module->select_subsong(-1);
    module->set_repeat_count(0);
    const double seconds = module->get_duration_seconds();
    if (!(seconds >= 0.0) || seconds > 1e7) return nullptr;
    const int64_t length = std::llround(seconds * kModuleSampleRate);
    return std::make_unique<ModuleDecoder>(std::move(log), std::move(module), length);
  } catch (...) {
    // libopenmpt reports a file it cannot load by throwing.
    return nullptr;
  }
}

}  // namespace audiolib
