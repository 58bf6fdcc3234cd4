/*
 * Holds the table of tagged fixtures with the song name each must show, and the folder where the
 * fixtures are found. The table is built once, on the first call, and every caller gets the same
 * vector. When a file's tags give no usable name, the expected name is the file name itself. This
 * covers an untagged file, one with an artist but no title, and the damaged files.
 */
#include "tests/tags/tag_cases.h"

#include "tests/support/test_paths.h"

namespace tagtest {

// Each entry pairs a fixture's file name with its expected row name. The row name is "artist -
// title" when both are tagged, and the title alone when there is no artist.
const std::vector<TagCase>& TagCases() {
  static const std::vector<TagCase> cases = {
      // ID3 by id3v2 and eyeD3.
      {"id3v1_ascii.mp3", "Artist One - Title One"},
      {"id3v1_gbk.mp3", "周杰伦 - 晴天"},
      {"id3v2_latin1_gbk.mp3", "周杰伦 - 晴天"},
      {"id3v2_latin1_real.mp3", "Sigur Rós - Hoppípolla"},
      {"id3v1_title_only.mp3", "Only A Title"},
      {"title_with_bar.mp3", "AC/DC - Back In Black"},
      {"id3v2_utf16.mp3", "周杰伦 - 七里香"},
      {"id3v2_utf8_title_only.mp3", "Prélude à l'après-midi"},
      {"无标签.mp3", "无标签.mp3"},
      // Vorbis comments, MP4 atoms, ASF, APE tags, ID3 in AIFF, RIFF INFO.
      {"flac_vorbis_comment.flac", "王菲 - 红豆"},
      {"vorbis_comment.ogg", "Beyond - 海阔天空"},
      {"opus_tags.opus", "Opus - 歌"},
      {"mp4_aac.m4a", "陈奕迅 - 十年"},
      {"mp4_alac.m4a", "ALAC Artist - ALAC Title"},
      {"asf.wma", "张学友 - 吻别"},
      {"ape_tag.wv", "WV Artist - WV Title"},
      {"ape_tag.mpc", "MPC Artist - MPC Title"},
      {"id3_in.aiff", "AIFF Artist - AIFF Title"},
      {"riff_info.wav", "INFO Artist - 信息"},
      {"riff_info_gbk.wav", "周杰伦 - 晴天"},
      // Real files from TagLib's test suite.
      {"taglib-silence-44-s.flac", "piman jzig - Silence"},
      {"taglib-tagged.wv", "TestArtist - TestTitle"},
      {"taglib-tagged.tta", "TestArtist - TestTitle"},
      {"taglib-w000.mp3", "Sergio Galoyan f. Tamra Keenan - Knowing You"},
      {"taglib-ilst-is-last.m4a", "Pearl Jam - Intro"},
      {"taglib-silence-1.wma", "test"},
      {"taglib-has-tags.m4a", "taglib-has-tags.m4a"},  // an artist and no title
      {"taglib-duplicate_id3v2.aiff", "Artist1 - Title1"},
      {"taglib-duplicate_tags.wav", "Artist1 - Title1"},
      {"taglib-test.xm", "title of song"},
      {"taglib-test.it", "test song name"},
      {"taglib-test.s3m", "test song name"},
      {"taglib-test.mod", "title of song"},
      {"taglib-mac-399-tagged.ape", std::string(250, 'x') + " - " + std::string(250, 'x')},
      // Damaged ones: whatever tags can be read, and never a hang or a crash.
      {"taglib-garbage.mp3", "Artist A - Title A"},
      {"taglib-excessive_alloc.mp3", "Rihanna - Bush"},
      {"taglib-infloop.m4a", "POCKET BISCUITS - Udo"},
      {"taglib-excessive_alloc.aif", "taglib-excessive_alloc.aif"},
      {"taglib-segfault.wav", "taglib-segfault.wav"},
      {"taglib-segfault.aif", "taglib-segfault.aif"},
      {"taglib-segfault.mpc", "taglib-segfault.mpc"},
      {"taglib-segfault2.mpc", "taglib-segfault2.mpc"},
      {"taglib-segfault.oga", "taglib-segfault.oga"},
      {"taglib-infloop.wav", "taglib-infloop.wav"},
      {"taglib-infloop.wv", "taglib-infloop.wv"},
      {"taglib-infloop.mpc", "taglib-infloop.mpc"},
      {"taglib-zerodiv.ape", "taglib-zerodiv.ape"},
      {"taglib-zerodiv.mpc", "taglib-zerodiv.mpc"},
  };
  return cases;
}

std::string TagFixtureDir() {
  // With LYRAFEN_BINARY_DIR=/b under Wine, BinaryDir() is already Z:\b, so this returns
  // Z:\b/fixtures/tags, whose mixed separators Windows accepts. HostPath leaves that unchanged
  // because it no longer starts with /.
  return testsupport::HostPath(testsupport::BinaryDir() + "/fixtures/tags");
}

}  // namespace tagtest
