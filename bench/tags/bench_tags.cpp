// Prints how fast the player names rows from their tags: 10 000 files (MP3 with ID3v2,
// FLAC, M4A and Ogg Vorbis, a quarter each) added as rows, read on the player's worker
// thread and shown in the real list, against a bare loop over TagLib's own FileRef reading
// title and artist of the same files in the same run (warm cache, best of 5 each). Goal:
// at least 0.8 times the bare loop's speed.
// Then the memory 100 000 tagged rows take once every name is read, beside 100 000
// untagged rows and the empty list, each measured in a fresh process of this benchmark
// (a process's heap keeps what it once held). Goal: at most +40 MiB over the empty list.
#include <windows.h>
#include <psapi.h>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/best_of.h"
#include "bench/support/host_folders.h"
#include "bench/support/process_memory.h"
#include "forms/playlist_window_form.h"
#include "playlist/folder_scan.h"
#include "playlist/song_titles.h"
#include "state/paths.h"
#include "state/playlist_rows.h"
#include "state/settings.h"
#include "state/settings_values.h"
#include "tags/tag_reader.h"
#include "tests/support/player_windows.h"
#include "tests/support/test_paths.h"
#include "text/utf8.h"
#include "toolkit/message_loop.h"

namespace {

using benchsupport::RunHost;
using benchsupport::UnixBinaryDir;

// Runs the playlist's work until every scan and tag reading has ended.
void RunUntilAddingEnds() {
  while (playlist::Scanning() || playlist::ReadingTitles()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    tk::ProcessPendingMessages();
  }
}

// The child's part: the player's windows with an empty list, then `folder` scanned and
// every row's tags read; prints both memory figures.
int RowsMemory(const std::string& folder, const std::string& what) {
  const std::string dir = "Z:\\tmp\\lyrafen-bench-rows-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(dir.c_str(), nullptr);
  ProgramDir = dir;
  SettingsPath = dir + "\\" + state::kSettingsFileName;
  PlaylistFile = dir + "\\播放列表.pl";
  state::SetTitlesFromTags(true);
  testsupport::BuildPlayerWindows();
  PlaylistWindow.show();
  tk::ProcessPendingMessages();
  const double empty = benchsupport::PrivateMiB(GetCurrentProcess());
  ScanFolder(folder);
  RunUntilAddingEnds();
  const double rows = benchsupport::PrivateMiB(GetCurrentProcess());
  int named = 0;
  for (int row = 0; row < EntryCount(); ++row) {
    const std::string_view path = PlaylistRows().path(row);
    named += PlaylistRows().songName(row) != path.substr(path.rfind('\\') + 1);
  }
  std::printf("  %d %s rows, %d named from tags: %.1f MiB, empty list %.1f MiB: +%.1f MiB\n",
              EntryCount(), what.c_str(), named, rows, empty, rows - empty);
  PlaylistRows().deleteAllRows();
  DeleteFileA(SettingsPath.c_str());
  RemoveDirectoryA(dir.c_str());
  return 0;
}

// Runs this benchmark again as a child for RowsMemory, its output on ours.
bool RunRowsMemory(const std::string& folder, const std::string& what) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string cmd =
      "\"" + std::string(self) + "\" --rows-memory \"" + folder + "\" \"" + what + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
    return false;
  WaitForSingleObject(pi.hProcess, 600000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

// 100 000 tagged files, a quarter of each kind, made from the host side once: hard links
// to the fixtures (so the folder costs no room), at most 25 000 to one file.
std::string MakeTaggedFolder(const char* const kinds[4]) {
  const std::string unixDir = UnixBinaryDir() + "/tagged-folder";
  std::string make =
      "Z:\\usr\\bin\\python3 -c \"import os,sys,shutil; d=sys.argv[1]; s=sys.argv[2]; "
      "k=sys.argv[3:]; m=d+'/.complete-100000'; ok=os.path.exists(m); ok or shutil.rmtree(d, "
      "True); ok or os.makedirs(d); [os.link(s+'/'+k[i%4], d+'/'+str(i)+'-'+k[i%4]) for i in "
      "range(100000) if not ok]; ok or open(m, 'w').close()\" " +
      unixDir + " " + UnixBinaryDir() + "/fixtures/tags";
  for (int i = 0; i < 4; ++i) make += std::string(" ") + kinds[i];
  return benchsupport::MakeHostFolder(make, unixDir);
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc == 4 && std::string(argv[1]) == "--rows-memory") return RowsMemory(argv[2], argv[3]);
  constexpr int kFiles = 10000;
  const char* kinds[] = {"id3v2_utf16.mp3", "flac_vorbis_comment.flac", "mp4_aac.m4a",
                         "vorbis_comment.ogg"};
  // Copied from the host side: making 10 000 files in one folder through Wine takes
  // time that grows with the square of their number. The folder is this run's own: Wine
  // reuses process ids, and a folder an earlier run left could pass for this one's before
  // the copy has begun.
  const std::string unixDir = "/tmp/lyrafen-bench-tags-" + std::to_string(GetCurrentProcessId()) +
                              "-" + std::to_string(GetTickCount64());
  std::string copy =
      "Z:\\usr\\bin\\python3 -c \"import shutil,os,sys; d=sys.argv[1]; "
      "shutil.rmtree(d, True); os.makedirs(d); k=sys.argv[3:]; "
      "[shutil.copyfile(sys.argv[2]+'/'+k[i%4], d+'/'+str(i)+'-'+k[i%4]) "
      "for i in range(" +
      std::to_string(kFiles) + ")]; open(d+'/.complete', 'w').close()\" " + unixDir + " " +
      UnixBinaryDir() + "/fixtures/tags";
  for (const char* kind : kinds) copy += std::string(" ") + kind;
  // The marker is written after the last copy is whole.
  const std::string dir = benchsupport::MakeHostFolder(copy, unixDir, ".complete");
  if (dir.empty()) {
    std::printf("could not copy the files\n");
    return 1;
  }
  std::vector<std::string> files;
  for (int i = 0; i < kFiles; ++i)
    files.push_back(dir + "\\" + std::to_string(i) + "-" + kinds[i % 4]);
  ProgramDir = dir;
  SettingsPath = dir + "\\" + state::kSettingsFileName;
  PlaylistFile = dir + "\\播放列表.pl";
  state::SetTitlesFromTags(true);

  // The reference: TagLib's own loop, as a program that only reads tags would write it.
  size_t bytes = 0;
  auto bare = [&] {
    for (const std::string& f : files) {
      TagLib::FileRef ref(f.c_str(), false);
      if (ref.isNull() || !ref.tag()) {
        std::printf("TagLib could not read %s\n", f.c_str());
        return false;
      }
      bytes += ref.tag()->title().size() + ref.tag()->artist().size();
    }
    return true;
  };
  if (!bare()) return 1;  // warms the cache
  const double reference = benchsupport::BestWallSeconds(bare);

  // The reading alone, on this thread.
  auto direct = [&] {
    for (const std::string& f : files)
      if (tags::ReadSongName(f, f.substr(f.rfind('\\') + 1)).empty()) return false;
    return true;
  };
  const double reader = benchsupport::BestWallSeconds(direct);

  // The player's way: the rows appear, the worker reads, the list shows the names.
  testsupport::BuildPlayerWindows();
  PlaylistWindow.show();
  tk::ProcessPendingMessages();
  bool named = true;
  auto player = [&] {
    PlaylistRows().deleteAllRows();
    // As a scan adds them: the list control learns the row count once.
    PlaylistRows().setRedraw(false);
    for (const std::string& f : files) AppendTrack(f.substr(f.rfind('\\') + 1), f);
    PlaylistRows().setRedraw(true);
    playlist::ReadTitlesOfRows(0, kFiles);
    while (playlist::ReadingTitles()) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      tk::ProcessPendingMessages();
    }
    named = named && ReadEntry(kFiles - 1).SongName != files.back().substr(dir.size() + 1);
    return true;
  };
  const double ours = benchsupport::BestWallSeconds(player);

  std::printf("tags of %d files (MP3, FLAC, M4A, Ogg), warm cache, best of %d:\n", kFiles,
              benchsupport::kRuns);
  std::printf("  TagLib's FileRef loop (the reference): %.3f s, %.0f files/s\n", reference,
              kFiles / reference);
  std::printf("  the player's reader alone:             %.3f s, %.0f files/s\n", reader,
              kFiles / reader);
  std::printf(
      "  rows named by the player's worker:     %.3f s, %.0f files/s: %.2f x the reference "
      "(goal >= 0.8)%s\n",
      ours, kFiles / ours, reference / ours, named ? "" : " (rows NOT renamed)");
  PlaylistRows().deleteAllRows();
  DeleteFileW(text::Wide(SettingsPath).c_str());
  RunHost("Z:\\bin\\rm -rf " + unixDir);

  std::printf("private memory with 100 000 rows, all tags read (goal: tagged <= +40 MiB):\n");
  const std::string tagged = MakeTaggedFolder(kinds);
  if (!RunRowsMemory(tagged, "tagged")) std::printf("  could not start the tagged part\n");
  // The reliability tests' folder of 100 000 empty ".mp3" files (no tags to find).
  const std::string untagged = benchsupport::BigFolder();
  if (!RunRowsMemory(untagged, "untagged")) std::printf("  could not start the untagged part\n");
  return 0;
}
