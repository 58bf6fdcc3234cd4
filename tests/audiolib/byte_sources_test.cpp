// The file and memory sources every stream is opened from.
#include "audiolib/byte_sources.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/audiolib/decoder_test_support.h"

namespace audiolib_test {
namespace {

// Reads of every shape against one 1000-byte block, from each kind of source.
void CheckReads(audiolib::ByteSource& s, const Bytes& bytes) {
  // The size must match before any read, since every expected count below is worked out from a
  // 1000-byte block.
  ASSERT_EQ(s.size(), int64_t(bytes.size()));
  // One row per read: the offset read from, the bytes asked for, and the count the source must
  // report.
  struct Read {
    int64_t offset;
    size_t n;
    size_t expected;
  };
  // Traced against 1000 bytes: from 995 only 5 of 10 remain; at 1000 and at 2^50 nothing; a
  // negative offset gives 0; asking for 0 gives 0; from 3 a 1000-byte ask gets 997. The last row
  // repeats the first, after all the others have run.
  for (Read r :
       {Read{0, 10, 10}, Read{995, 10, 5}, Read{1000, 1, 0}, Read{-1, 4, 0}, Read{500, 0, 0},
        Read{int64_t(1) << 50, 4, 0}, Read{3, 1000, 997}, Read{0, 10, 10}}) {
    // One byte more than asked, all 0xEE, so a write past the reported count shows at
    // buf[r.expected].
    Bytes buf(r.n + 1, 0xEE);
    ASSERT_EQ(s.readAt(r.offset, buf.data(), r.n), r.expected) << r.offset;
    if (r.expected) {
      EXPECT_EQ(0, std::memcmp(buf.data(), bytes.data() + r.offset, r.expected));
    }
    EXPECT_EQ(buf[r.expected], 0xEE) << "wrote past what it reported";
  }
}

Bytes Pattern() {
  Bytes b(1000);
  // i * 7 + 3 cut to a byte, so neighbouring bytes differ and a read from the wrong offset fails
  // the memcmp.
  for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 7 + 3);
  return b;
}

TEST(ByteSourcesTest, FileSource) {
  const Bytes bytes = Pattern();
  const std::string path = FixtureDir() + "/pattern.bin";
  WriteFileBytes(path, bytes);
  auto s = audiolib::OpenFileSource(path.c_str());
  ASSERT_NE(s, nullptr);
  CheckReads(*s, bytes);
  // A file source offers no contiguous view; its bytes are reached only through readAt.
  EXPECT_EQ(s->contiguousBytes(), nullptr);
}

TEST(ByteSourcesTest, FileSourceRejectsWhatCannotBeRead) {
  // A null path, an empty path, a missing file and a directory all give no source, while an
  // existing empty file opens with size 0.
  EXPECT_EQ(audiolib::OpenFileSource(nullptr), nullptr);
  EXPECT_EQ(audiolib::OpenFileSource(""), nullptr);
  EXPECT_EQ(audiolib::OpenFileSource((FixtureDir() + "/no such file").c_str()), nullptr);
  EXPECT_EQ(audiolib::OpenFileSource(FixtureDir().c_str()), nullptr);
  const std::string empty = FixtureDir() + "/empty.bin";
  WriteFileBytes(empty, {});
  auto s = audiolib::OpenFileSource(empty.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->size(), 0);
}

TEST(ByteSourcesTest, CopyOwnsItsBytes) {
  Bytes bytes = Pattern();
  auto s = audiolib::CopyMemorySource(bytes.data(), bytes.size());
  // The copy taken before the caller's buffer is zeroed is what the source must still hold, so it
  // kept bytes of its own.
  const Bytes original = bytes;
  std::fill(bytes.begin(), bytes.end(), 0);
  CheckReads(*s, original);
  ASSERT_NE(s->contiguousBytes(), nullptr);
  EXPECT_EQ(s->contiguousBytes()[1], original[1]);
}

TEST(ByteSourcesTest, BorrowReadsInPlace) {
  Bytes bytes = Pattern();
  auto s = audiolib::BorrowMemorySource(bytes.data(), bytes.size());
  CheckReads(*s, bytes);
  // A borrowed source points at the caller's buffer itself.
  EXPECT_EQ(s->contiguousBytes(), bytes.data());
  // A null pointer with a length of 10 gives size 0, not 10.
  EXPECT_EQ(audiolib::BorrowMemorySource(nullptr, 10)->size(), 0);
}

}  // namespace
}  // namespace audiolib_test
