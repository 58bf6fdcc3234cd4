// Tracker modules through libopenmpt (Debian's libopenmpt-dev here), checked against the
// reference player's figures, on real modules and on damaged ones.
#include "audiolib/module_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audiolib/builtin_decoders.h"
#include "audiolib/byte_sources.h"
#include "audiolib/mpeg_decoder.h"
#include "audiolib/wrapped_module.h"
#include "tests/audiolib/decoder_test_support.h"
#include "tests/audiolib/module_cases.h"

namespace {

using audiolib_test::Bytes;
using moduletest::ModuleCase;

std::string ModulePath(const std::string& name) {
  const char* bin = std::getenv("LYRAFEN_BINARY_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/fixtures/modules/" + name;
}

// "Duration...: 01:55.200" from `openmpt123 --info`, in seconds; -1 when it has none.
double ReferenceSeconds(const std::string& path) {
  FILE* p = popen(("openmpt123 --info '" + path + "' 2>/dev/null").c_str(), "r");
  if (p == nullptr) return -1;
  char line[512];
  double seconds = -1;
  while (std::fgets(line, sizeof line, p) != nullptr) {
    int h = 0, m = 0;
    double s = 0;
    if (std::sscanf(line, "Duration...: %d:%d:%lf", &h, &m, &s) == 3) {
      seconds = h * 3600 + m * 60 + s;
    } else if (std::sscanf(line, "Duration...: %d:%lf", &m, &s) == 2) {
      seconds = m * 60 + s;
    }
  }
  pclose(p);
  return seconds;
}

float Peak(const float* samples, size_t count) {
  float peak = 0;
  for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

class ModuleTest : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(ModuleTest, RecordedLengthIsTheReferencePlayers) {
  const ModuleCase& c = GetParam();
  EXPECT_NEAR(ReferenceSeconds(ModulePath(c.reference != nullptr ? c.reference : c.file)),
              c.seconds, 1e-9);
}

TEST_P(ModuleTest, TheBuiltInListOpensItWithTheModuleDecoderAlone) {
  // MPEG audio is found by frame sync anywhere near the start; it decodes to silence here,
  // since only whether the scanner claims a file matters.
  audiolib::SetMpegFrameDecoderFactory([](const audiolib::MpegStreamInfo& info) {
    return std::make_unique<audiolib_test::SilentFrameDecoder>(info);
  });
  const std::string path = ModulePath(GetParam().file);
  bool listed = false;
  for (const audiolib::NamedOpener* o = audiolib::BuiltinOpeners(); o->open != nullptr; ++o) {
    if (std::string(o->name) == "module") {
      listed = true;
    } else {
      EXPECT_EQ(o->open(audiolib::OpenFileSource(path.c_str())), nullptr) << o->name;
    }
  }
  EXPECT_TRUE(listed);
  auto builtin = audiolib::OpenBuiltinDecoder(audiolib::OpenFileSource(path.c_str()));
  audiolib::SetMpegFrameDecoderFactory(nullptr);
  auto module = audiolib::OpenModuleDecoder(audiolib::OpenFileSource(path.c_str()));
  ASSERT_NE(builtin, nullptr);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(builtin->format().sampleRate, audiolib::kModuleSampleRate);
  EXPECT_EQ(builtin->lengthFrames(), module->lengthFrames());
}

TEST_P(ModuleTest, OpensWithItsLengthSoundsSeeksAndEnds) {
  const ModuleCase& c = GetParam();
  const std::string path = ModulePath(c.file);
  const Bytes bytes = audiolib_test::ReadFileBytes(path);
  for (bool inMemory : {false, true}) {
    SCOPED_TRACE(inMemory ? "memory" : "file");
    auto d = audiolib::OpenModuleDecoder(
        inMemory ? audiolib::BorrowMemorySource(bytes.data(), bytes.size())
                 : audiolib::OpenFileSource(path.c_str()));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->format().sampleRate, 44100);
    EXPECT_EQ(d->format().channels, 2);
    EXPECT_NEAR(d->lengthFrames() / 44100.0, c.seconds, 0.0005);

    // The first five seconds are not silent.
    std::vector<float> block(5 * 44100 * 2);
    const size_t got = d->read(block.data(), 5 * 44100);
    EXPECT_EQ(got, size_t(std::min<int64_t>(5 * 44100, d->lengthFrames())));
    EXPECT_GT(Peak(block.data(), got * 2), 0.01f);

    // From the middle it plays on; a second before the end it stops exactly at the length.
    ASSERT_TRUE(d->seek(d->lengthFrames() / 2));
    EXPECT_EQ(d->read(block.data(), 4410), 4410u);
    ASSERT_TRUE(d->seek(d->lengthFrames() - 44100));
    const std::vector<float> tail = audiolib_test::DecodeAll(*d, 1000, 10 * 44100);
    EXPECT_EQ(tail.size(), 44100u * 2);
    EXPECT_EQ(d->read(block.data(), 100), 0u) << "stays at the end";

    // Seeking back after the end plays again; past the end is the end.
    ASSERT_TRUE(d->seek(0));
    EXPECT_EQ(d->read(block.data(), 100), 100u);
    ASSERT_TRUE(d->seek(d->lengthFrames() + 1000));
    EXPECT_EQ(d->read(block.data(), 100), 0u);
  }
}

// mph.xm, biniax_common02.it and test.mod jump back to their start and would play forever
// if repeated: they end after one pass. Files with several songs play them one after
// another. Either way the last frame comes exactly at the length the player shows and seeks
// by.
TEST_P(ModuleTest, RendersToExactlyItsLength) {
  auto d =
      audiolib::OpenModuleDecoder(audiolib::OpenFileSource(ModulePath(GetParam().file).c_str()));
  ASSERT_NE(d, nullptr);
  std::vector<float> block(4096 * 2);
  int64_t total = 0;
  for (size_t n; (n = d->read(block.data(), 4096)) > 0;) {
    ASSERT_LE(n, 4096u);
    total += int64_t(n);
    ASSERT_LE(total, d->lengthFrames());
  }
  EXPECT_EQ(total, d->lengthFrames());
}

INSTANTIATE_TEST_SUITE_P(RealModules, ModuleTest, ::testing::ValuesIn(moduletest::kModules),
                         [](const ::testing::TestParamInfo<ModuleCase>& info) {
                           std::string name = info.param.file;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(ModuleDecoder, DamagedFilesAreRefusedOrEndCleanly) {
  for (const char* name : moduletest::kDamaged) {
    SCOPED_TRACE(name);
    auto d = audiolib::OpenModuleDecoder(audiolib::OpenFileSource(ModulePath(name).c_str()));
    if (d == nullptr) continue;
    const std::vector<float> all = audiolib_test::DecodeAll(*d, 4096, 3600 * 44100);
    EXPECT_EQ(int64_t(all.size() / 2), d->lengthFrames());
  }
  EXPECT_EQ(audiolib::OpenModuleDecoder(audiolib::OpenFileSource(ModulePath("random.mod").c_str())),
            nullptr);
  EXPECT_EQ(audiolib::OpenModuleDecoder(
                audiolib::OpenFileSource(ModulePath("truncated_header.it").c_str())),
            nullptr);
  // A compressed module cut short is refused: no half-unpacked module plays.
  for (const char* name : {"truncated.xmz", "truncated.itz"}) {
    EXPECT_EQ(audiolib::OpenModuleDecoder(audiolib::OpenFileSource(ModulePath(name).c_str())),
              nullptr)
        << name;
  }
}

// What the wrappers promise is checked: the size limit, gzip's check sum and length, the ZIP
// entry's check sum; encrypted entries are not read.
TEST(WrappedModule, UnpacksOnlyWhatItsWrapperVouchesFor) {
  const Bytes gz = audiolib_test::ReadFileBytes(ModulePath("mph.xmz"));
  const Bytes xm = audiolib_test::ReadFileBytes(ModulePath("mph.xm"));
  const Bytes zip = audiolib_test::ReadFileBytes(ModulePath("biniax_common02.itz"));
  const Bytes it = audiolib_test::ReadFileBytes(ModulePath("biniax_common02.it"));
  ASSERT_TRUE(!gz.empty() && !xm.empty() && zip.size() > 22 && !it.empty());
  auto changed = [](Bytes b, size_t at, uint8_t mask) {
    b.at(at) ^= mask;
    return b;
  };
  auto le32 = [](const Bytes& b, size_t at) {
    return size_t(b.at(at)) | size_t(b.at(at + 1)) << 8 | size_t(b.at(at + 2)) << 16 |
           size_t(b.at(at + 3)) << 24;
  };
  const size_t central = le32(zip, zip.size() - 22 + 16);  // no archive comment
  const size_t plenty = 64 << 20;
  struct Case {
    const char* what;
    Bytes bytes;
    size_t maxBytes;
    const Bytes* content;  // nullptr: refused
  };
  const Case cases[] = {
      {"gzip", gz, plenty, &xm},
      {"gzip, exactly at the limit", gz, xm.size(), &xm},
      {"gzip, one byte over the limit", gz, xm.size() - 1, nullptr},
      {"gzip, check sum wrong", changed(gz, gz.size() - 8, 1), plenty, nullptr},
      {"gzip, length wrong", changed(gz, gz.size() - 4, 1), plenty, nullptr},
      {"gzip, cut short", Bytes(gz.begin(), gz.end() - 9), plenty, nullptr},
      {"zip", zip, plenty, &it},
      {"zip, exactly at the limit", zip, it.size(), &it},
      {"zip, one byte over the limit", zip, it.size() - 1, nullptr},
      {"zip, check sum wrong", changed(zip, central + 16, 1), plenty, nullptr},
      {"zip, encrypted", changed(zip, central + 8, 1), plenty, nullptr},
      {"zip, directory elsewhere", changed(zip, zip.size() - 22 + 16, 0x40), plenty, nullptr},
      {"a plain module", xm, plenty, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> out;
    EXPECT_EQ(audiolib::UnwrapModule(c.bytes.data(), c.bytes.size(), c.maxBytes, &out),
              c.content != nullptr);
    if (c.content != nullptr) {
      EXPECT_TRUE(out == *c.content);
    }
  }
}

TEST(ModuleDecoder, EmptyAndTinySourcesAreRefused) {
  const uint8_t bytes[4] = {'E', 'x', 't', 'e'};
  for (size_t n : {0, 1, 4}) {
    EXPECT_EQ(audiolib::OpenModuleDecoder(audiolib::CopyMemorySource(bytes, n)), nullptr) << n;
  }
  EXPECT_EQ(audiolib::OpenModuleDecoder(nullptr), nullptr);
}

}  // namespace
