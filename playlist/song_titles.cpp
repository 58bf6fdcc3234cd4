#include "playlist/song_titles.h"

#include <cstdint>
#include <string>
#include <vector>

#include "playback/play_control.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "state/settings_store.h"
#include "tags/tag_reader.h"
#include "toolkit/worker.h"

namespace playlist {

namespace {

struct TitleJob {
  RowKey key = kNoRowKey;
  std::string path;
  uint32_t nameStart = 0;  // where the file name starts in the path
};

struct TitleFound {
  RowKey key = kNoRowKey;
  std::string name;
};

void ReadTitle(TitleJob& job, const std::function<void(TitleFound)>& emit) {
  std::string fileName = job.path.substr(job.nameStart);
  std::string name = tags::ReadSongName(job.path, fileName);
  // A file without a title keeps the name its row already has.
  if (name != fileName) emit({job.key, std::move(name)});
}

void ShowTitles(std::vector<TitleFound>& found) {
  // Turned off in the settings window meanwhile: the rows keep their file names.
  if (!state::TitlesFromTags()) return;
  PlaylistRowList& rows = PlaylistRows();
  bool renamed = false;
  int renamedPlaying = -1;
  for (TitleFound& f : found) {
    int row = rows.rowOfKey(f.key);
    if (row < 0) continue;  // removed or cleared meanwhile
    rows.setSongName(row, f.name);
    renamed = true;
    if (rows.path(row) == NowPlaying.path) renamedPlaying = row;
  }
  if (renamed) rows.redrawVisibleRows();
  // A row started under its file name: the title line takes its name too.
  if (renamedPlaying >= 0) ShowRenamedRow(renamedPlaying);
}

tk::Worker<TitleJob, TitleFound>& TitleReader() {
  // Never destroyed: see toolkit/worker.h.
  static auto* worker = new tk::Worker<TitleJob, TitleFound>(ReadTitle, ShowTitles);
  return *worker;
}

}  // namespace

void ReadTitlesOfRows(int first, int count) {
  if (count <= 0 || !state::TitlesFromTags()) return;
  const PlaylistRowList& rows = PlaylistRows();
  std::vector<TitleJob> jobs;
  for (int row = first; row < first + count && row < rows.rowCount(); ++row) {
    std::string_view path = rows.path(row), name = rows.songName(row);
    // Only a row still under its file name (the end of its path) is renamed.
    if (name.size() > path.size() || path.substr(path.size() - name.size()) != name) continue;
    jobs.push_back(
        {rows.key(row), std::string(path), static_cast<uint32_t>(path.size() - name.size())});
  }
  TitleReader().add(std::move(jobs));
}

void ForgetQueuedTitles() {
  TitleReader().dropJobsIf([](const TitleJob&) { return true; });
}

void PauseReadingTitles(bool paused) { TitleReader().hold(paused); }

bool ReadingTitles() { return TitleReader().busy(); }

bool StopReadingTitles() {
  auto& reader = TitleReader();
  reader.collectAll();
  return reader.stop();
}

}  // namespace playlist
