#include "playlist/song_titles.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "playback/play_control.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "state/settings.h"
#include "tags/tag_reader.h"
#include "toolkit/worker.h"

namespace playlist {

namespace {

struct TitleEntry {
  RowKey key = kNoRowKey;
  std::string path;
  uint32_t nameStart = 0;  // where the file name starts in the path
};

// The rows handed to the worker at a time. Only the rows of the chunks under way carry a
// copy of their paths; the rest wait as keys, so 100 000 rows waiting take 1 MB, not 12.
struct TitleJob {
  std::vector<TitleEntry> entries;
};
constexpr size_t kChunkRows = 1024;
// Two chunks handed over, so the worker reads the second while the first one's names are
// shown and the next chunk is made.
constexpr int kChunksAhead = 2;

// A row's name read, or (key kNoRowKey) the end of a chunk.
struct TitleFound {
  RowKey key = kNoRowKey;
  std::string name;
};

// The window thread's side: the rows whose tags wait to be read, in order, and the
// chunks the worker has and has not finished.
std::deque<RowKey> waiting;
int chunksOut = 0;
bool stopped = false;

void ReadTitles(TitleJob& job, const std::function<void(TitleFound)>& emit) {
  for (const TitleEntry& e : job.entries) {
    std::string fileName = e.path.substr(e.nameStart);
    std::string name = tags::ReadSongName(e.path, fileName);
    // A file without a title keeps the name its row already has.
    if (name != fileName) emit({e.key, std::move(name)});
  }
  emit({kNoRowKey, {}});
}

tk::Worker<TitleJob, TitleFound>& TitleReader();

// Hands the worker the next rows waiting, up to kChunksAhead chunks.
void HandOverChunks() {
  const PlaylistRowList& rows = PlaylistRows();
  while (!stopped && chunksOut < kChunksAhead && !waiting.empty()) {
    TitleJob job;
    job.entries.reserve(waiting.size() < kChunkRows ? waiting.size() : kChunkRows);
    while (job.entries.size() < kChunkRows && !waiting.empty()) {
      const RowKey key = waiting.front();
      waiting.pop_front();
      const int row = rows.rowOfKey(key);
      if (row < 0) continue;  // removed meanwhile
      std::string_view path = rows.path(row), name = rows.songName(row);
      // Only a row still under its file name (the end of its path) is renamed.
      if (name.size() > path.size() || path.substr(path.size() - name.size()) != name) continue;
      job.entries.push_back(
          {key, std::string(path), static_cast<uint32_t>(path.size() - name.size())});
    }
    if (job.entries.empty()) continue;
    ++chunksOut;
    TitleReader().add(std::move(job));
  }
  // The room the keys took goes back once all are handed over.
  if (waiting.empty()) std::deque<RowKey>().swap(waiting);
}

void ShowTitles(std::vector<TitleFound>& found) {
  // Turned off in the settings window meanwhile: the rows keep their file names, and no
  // more are read.
  const bool on = state::TitlesFromTags();
  if (!on) waiting.clear();
  PlaylistRowList& rows = PlaylistRows();
  bool renamed = false;
  int renamedPlaying = -1;
  for (TitleFound& f : found) {
    if (f.key == kNoRowKey) {
      --chunksOut;
      continue;
    }
    if (!on) continue;
    int row = rows.rowOfKey(f.key);
    if (row < 0) continue;  // removed or cleared meanwhile
    rows.setSongName(row, f.name);
    renamed = true;
    if (f.key == NowPlaying.rowKey) renamedPlaying = row;
  }
  if (renamed) rows.redrawVisibleRows();
  // A row started under its file name: the title line takes its name too.
  if (renamedPlaying >= 0) ShowRenamedRow(renamedPlaying);
  HandOverChunks();
}

tk::Worker<TitleJob, TitleFound>& TitleReader() {
  // Never destroyed: see toolkit/worker.h.
  static auto* worker = new tk::Worker<TitleJob, TitleFound>(ReadTitles, ShowTitles);
  return *worker;
}

}  // namespace

void ReadTitlesOfRows(int first, int count) {
  if (count <= 0 || !state::TitlesFromTags() || stopped) return;
  const PlaylistRowList& rows = PlaylistRows();
  for (int row = first; row < first + count && row < rows.rowCount(); ++row)
    waiting.push_back(rows.key(row));
  HandOverChunks();
}

void ForgetQueuedTitles() {
  waiting.clear();
  // A chunk not yet started is dropped with its end, which is then never told.
  chunksOut -= static_cast<int>(TitleReader().dropJobsIf([](const TitleJob&) { return true; }));
}

void PauseReadingTitles(bool paused) { TitleReader().hold(paused); }

bool ReadingTitles() { return !waiting.empty() || TitleReader().busy(); }

bool StopReadingTitles() {
  auto& reader = TitleReader();
  stopped = true;
  waiting.clear();
  reader.collectAll();
  return reader.stop();
}

}  // namespace playlist
