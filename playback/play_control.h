// Starting, pausing, resuming and stopping playback, the end of a track and the next and
// previous rows: each changes NowPlaying and the library, then shows what changed
// (playback/now_playing_display.h, the title line, the counter).
#pragma once
#include <cstdint>
#include <string>

#include "state/playback_state.h"

// The own gain (ReplayGain) of the track at `path`, a factor on its samples, asked as the
// track is opened or queued: the library applies it to that track alone, from its first
// sample, and the user's volume stays as it is. Set once at start-up (by whoever reads the
// tags and the settings); every track plays as decoded (1) until then.
using TrackGainSource = float (*)(const std::string& path);
void SetTrackGainSource(TrackGainSource source);

// Opens and plays `row` from its start, dropping any previous stream; the selection
// follows. A row that is not listed plays nothing and counts as none.
void Play(int row);
// Start-up's resume: opens `row` `seconds` into it (from its start when that place cannot
// be reached) and plays from there, or shows it paused there.
void ResumeRow(int row, double seconds, bool playing);
// The playlist's activation (double click, Enter): plays the selected row.
void PlaySelected();
// The song name of `row` changed (its tags were read): when the row holds the track
// started, playing or paused, the title line shows the new name.
void ShowRenamedRow(int row);
// The play button: resume a paused stream, else play the selection, else ask for songs.
void PlayButtonClick();
// The pause button: pauses a playing stream; does nothing otherwise.
void PauseTrack();

// Space and the play/pause media key: pauses what plays, else resumes or starts as the play
// button does; with nothing to play it does nothing (a key may come from a hot key while
// another program is in front, where a message box has no place).
void TogglePlayPause();
// The stop media key: the stream stops and the display shows it stopped; the row stays
// the current one, and play starts it again from its start.
void StopPlayback();
// Tells the library which track follows the current one at its end (the row the end
// would start), so it is opened ahead and joined with no gap; asks again only when the
// choice changed. The progress tick and the mode buttons call it.
void QueueFollowingTrack();
// The library's message that `stream` has played its last sample: `joined` when the queued
// track follows in the same stream. Moves on as the end of a track does.
void TrackEndHeard(uint32_t stream, bool joined);

// The end of the current track (or a row that could not be opened): shows the stop and
// starts the row that follows by the play mode, unless the list is empty.
void MoveOnFromEndedTrack();
// Stops and frees the stream and shows the stopped state.
void ShowStopped();

// The next button and the end of every track.
void NextTrack();
// The previous button.
void PreviousTrack();

// The audio library's own state of NowPlaying.stream, asked now: a track that ended shows
// here before the player has noticed.
state::StreamState LiveStreamState();
// NowPlaying's place becomes `positionBytes` of its stream: the seek bar's pixel and the
// whole seconds heard there with it. The caller shows it (ShowPosition).
void SetPlace(int64_t positionBytes);
