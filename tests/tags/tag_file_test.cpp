// TagLib's reading as the player does it, natively under the sanitizers (with its readers
// of 8-bit fields, on a system whose code page is GBK): a file's bytes in memory give what
// the file on disk gives, for every fixture (damaged ones included), and every field reads
// as its tool wrote it, whichever kind of file TagLib takes the name or the content for.
#include <gtest/gtest.h>
#include <taglib/tbytevector.h>
#include <taglib/tfilestream.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tags/tag_file.h"
#include "tags/tag_text.h"
#include "tests/support/test_paths.h"

namespace {

// The player's readers of 8-bit fields, installed once for the whole program as the
// player does.
const bool kReadersInstalled = (tags::InstallEightBitReaders(), true);

std::string FixtureDir() { return testsupport::BinaryDir() + "/fixtures/tags"; }

tags::TagStrings FromMemory(const std::string& file, const std::string& asName) {
  const std::string bytes = testsupport::ReadFileBytes(FixtureDir() + "/" + file);
  EXPECT_FALSE(bytes.empty()) << file << " is missing";
  return tags::ReadTagStrings(
      TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size())), asName.c_str());
}

TEST(TagFile, EveryFixtureReadsFromMemoryAsFromDisk) {
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FixtureDir())) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name[0] == '.') continue;
    TagLib::FileStream disk(entry.path().c_str(), true);
    ASSERT_TRUE(disk.isOpen()) << name;
    const tags::TagStrings fromDisk = tags::ReadTagStrings(&disk);
    const tags::TagStrings fromMemory = FromMemory(name, name);
    EXPECT_EQ(fromMemory.title.to8Bit(true), fromDisk.title.to8Bit(true)) << name;
    EXPECT_EQ(fromMemory.artist.to8Bit(true), fromDisk.artist.to8Bit(true)) << name;
    EXPECT_EQ(fromMemory.replayGain, fromDisk.replayGain) << name;
    ++files;
  }
  EXPECT_GE(files, 40u) << "the fixtures are missing";
}

TEST(TagFile, UnicodeAndAsciiFieldsReadAsWritten) {
  const struct {
    const char* file;
    const char* asName;  // the name the bytes are read under
    const char* title;
    const char* artist;
  } cases[] = {
      {"id3v1_ascii.mp3", "a.mp3", "Title One", "Artist One"},
      {"id3v2_utf16.mp3", "a.mp3", u8"七里香", u8"周杰伦"},  // ID3v2 wins over ID3v1
      {"id3v2_utf8_title_only.mp3", "a.mp3", u8"Prélude à l'après-midi", ""},
      // 8-bit fields: GBK bytes, and real Latin-1 whose bytes are also GBK pairs.
      {"id3v1_gbk.mp3", "a.mp3", u8"晴天", u8"周杰伦"},
      {"id3v2_latin1_gbk.mp3", "a.mp3", u8"晴天", u8"周杰伦"},
      {"id3v2_latin1_real.mp3", "a.mp3", u8"Hoppípolla", u8"Sigur Rós"},
      {"riff_info_gbk.wav", "a.wav", u8"晴天", u8"周杰伦"},
      {"flac_vorbis_comment.flac", "a.flac", u8"红豆", u8"王菲"},
      {"vorbis_comment.ogg", "a.ogg", u8"海阔天空", "Beyond"},
      {"opus_tags.opus", "a.opus", u8"歌", "Opus"},
      {"mp4_aac.m4a", "a.m4a", u8"十年", u8"陈奕迅"},
      {"asf.wma", "a.wma", u8"吻别", u8"张学友"},
      {"ape_tag.wv", "a.wv", "WV Title", "WV Artist"},
      {"ape_tag.mpc", "a.mpc", "MPC Title", "MPC Artist"},
      {"riff_info.wav", "a.wav", u8"信息", "INFO Artist"},  // from the INFO list
      {"taglib-w000.mp3", "a.mp3", "Knowing You", "Sergio Galoyan f. Tamra Keenan"},
      {"taglib-test.xm", "a.xm", "title of song", ""},
      {"taglib-test.it", "a.it", "test song name", ""},
      {u8"无标签.mp3", "a.mp3", "", ""},
      // A name TagLib does not know (.oga holds any Ogg audio): the content decides.
      {"id3v2_utf16.mp3", "song.dat", u8"七里香", u8"周杰伦"},
      {"vorbis_comment.ogg", "song.oga", u8"海阔天空", "Beyond"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " as " + c.asName);
    const tags::TagStrings s = FromMemory(c.file, c.asName);
    EXPECT_EQ(s.title.to8Bit(true), c.title);
    EXPECT_EQ(s.artist.to8Bit(true), c.artist);
  }
  // Not audio at all, and nothing: no tags, and no fault.
  for (const char* name : {"a.mp3", "a.wav", "a.dat"}) {
    EXPECT_TRUE(tags::ReadTagStrings(TagLib::ByteVector("title=x\r\n"), name).title.isEmpty());
    EXPECT_TRUE(tags::ReadTagStrings(TagLib::ByteVector(), name).title.isEmpty());
  }
}

TEST(TagFile, ReplayGainFromEveryTagKind) {
  using G = tags::ReplayGainTags;
  const struct {
    const char* file;
    G gain;
  } cases[] = {
      {"rg_id3v24_txxx.mp3", G{-6.20, 0.988525, -7.10, 1.0}},  // eyeD3, ID3v2.4 TXXX
      {"rg_id3v23_txxx.mp3", G{2.50, {}, {}, {}}},             // id3v2, ID3v2.3, lower case
      {"rg_ape_behind_id3v2.mp3", G{-3.00, 0.75, {}, {}}},     // APEv2 behind an ID3v2 title
      {"rg.flac", G{-8.00, 0.9, -9.50, 0.95}},                 // metaflac
      {"rg.ogg", G{4.25, {}, 3.75, {}}},                       // vorbiscomment
      {"rg_ogg_flac.oga", G{-1.50, 0.6, {}, {}}},              // flac --ogg -T
      {"rg.opus", G{-5.0, {}, 6.0, {}}},                       // R128, over REPLAYGAIN
      {"rg.wv", G{-2.25, {}, -2.75, {}}},                      // wavpack -w (APEv2)
      {"rg.mpc", G{-4.00, 0.8, {}, {}}},                       // mpcenc --tag (APEv2)
      {"rg.m4a", G{-5.50, 0.7, -6.50, {}}},                    // AtomicParsley freeform
      {"rg.wma", G{-7.75, {}, -8.25, {}}},                     // ffmpeg, ASF attributes
      {"rg_malformed.flac", G{}},  // "+abc dB", "nan", "1000 dB", "-1": all ignored
      {"flac_vorbis_comment.flac", G{}},
      // A real file tagged by another program, in TagLib's test suite.
      {"taglib-garbage.mp3", G{-1.02, 0.920032, {}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const G got = FromMemory(c.file, c.file).replayGain;
    const std::optional<double> G::*fields[] = {&G::trackGain, &G::trackPeak, &G::albumGain,
                                                &G::albumPeak};
    for (auto field : fields) {
      ASSERT_EQ((got.*field).has_value(), (c.gain.*field).has_value());
      if ((got.*field).has_value()) {
        EXPECT_NEAR(*(got.*field), *(c.gain.*field), 1e-9);
      }
    }
  }
  // The title in front of the APEv2 tag still names the row.
  EXPECT_EQ(FromMemory("rg_ape_behind_id3v2.mp3", "a.mp3").title.to8Bit(true), "APE Behind");
}

}  // namespace
