// bass_cd.dll under Wine, as the player loads it. No CD drive can be tested here: this checks
// that the add-on loads, and that a .cda file whose disc no drive holds is refused cleanly,
// through the add-on's table and through bass.dll.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "audio/bass_binding.h"
#include "audiolib/plugin_abi.h"
#include "audiolib/runtime/bass_api.h"
#include "tests/audiolib/cd/cda_builder.h"
#include "tests/support/audio_paths.h"

namespace bass = audio::bass;

namespace {

// The add-on is loaded from the Plugins folder under the application directory.
std::string AddonPath() { return audiotest::AppDir() + "\\Plugins\\bass_cd.dll"; }

// Bytes in memory served through the plugin ABI's source callbacks; the void* handed to them is
// always a Memory.
struct Memory {
  std::vector<uint8_t> bytes;
  static int64_t Size(void* m) { return int64_t(static_cast<Memory*>(m)->bytes.size()); }
  static size_t ReadAt(void* m, int64_t offset, void* out, size_t n) {
    const auto& b = static_cast<Memory*>(m)->bytes;
    // Offsets before the start or at or past the end copy nothing; otherwise n is cut to what
    // remains from the offset.
    if (offset < 0 || size_t(offset) >= b.size()) return 0;
    n = std::min(n, b.size() - size_t(offset));
    std::copy_n(b.data() + offset, n, static_cast<uint8_t*>(out));
    return n;
  }
};

TEST(BassCd, RefusesTracksWhoseDiscNoDriveHolds) {
  HMODULE addon = LoadLibraryA(AddonPath().c_str());
  ASSERT_NE(addon, nullptr);
  // The entry point is looked up by its exported name and cast through void* to the entry type.
  auto entry = reinterpret_cast<LyrafenAudioPluginEntry>(
      reinterpret_cast<void*>(GetProcAddress(addon, LYRAFEN_PLUGIN_ENTRY_NAME)));
  ASSERT_NE(entry, nullptr);
  const LyrafenAudioPluginTable* table = entry();
  // The table's ABI must equal the one these headers describe before its open is called.
  ASSERT_EQ(table->abi, uint32_t(LYRAFEN_PLUGIN_ABI));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // A well-formed .cda for a disc no drive holds, 44 bytes of filler, and an empty file must each
  // be refused.
  const Case cases[] = {
      {"a track of a disc in no drive", cdtest::CdaFile(2, 0x5EEDCAFE, 20000, 15000)},
      {"not a .cda file", std::vector<uint8_t>(44, 'x')},
      {"nothing", {}},
  };
  for (const Case& c : cases) {
    Memory m{c.bytes};
    const LyrafenPluginSource source{&m, &Memory::Size, &Memory::ReadAt};
    LyrafenPluginFormat format{};
    void* decoder = table->open(&source, &format);
    EXPECT_EQ(decoder, nullptr) << c.what;
    // Closed only when open wrongly succeeded, so a failing case does not leak the decoder.
    if (decoder) table->close(decoder);
  }
  FreeLibrary(addon);
}

TEST(BassCd, ThePlayerGetsNoStreamAndAClearError) {
  audiotest::FindBassInAppDir();
  ASSERT_TRUE(bass::Init(-1, 44100, 0, nullptr, nullptr));
  // A nonzero handle means bass.dll accepted the add-on.
  EXPECT_NE(bass::PluginLoad(AddonPath().c_str(), 0), 0u);
  char dir[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, dir), 0u);
  const std::string path = std::string(dir) + "Track02.cda";
  const auto cda = cdtest::CdaFile(2, 0x5EEDCAFE, 20000, 15000);
  // The .cda goes to the temp folder under a track's file name, as a CD's tracks are named.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(cda.data()), std::streamsize(cda.size()));
  EXPECT_EQ(bass::StreamCreateFile(FALSE, path.c_str(), 0, 0, 0), 0u);
  EXPECT_NE(bass::ErrorGetCode(), 0);
  // The same bytes handed over from memory are refused as well.
  EXPECT_EQ(bass::StreamCreateFile(TRUE, cda.data(), 0, cda.size(), 0), 0u);
  DeleteFileA(path.c_str());
  // Free undoes the Init above.
  bass::Free();
}

}  // namespace
