// The main window's title line: the name of the row last started, scrolling while it
// plays, or "Lyrafen" when stopped. While a folder scan runs, the line tells how many
// files the scan has found so far instead; the title goes on changing (and scrolling)
// behind it and shows again when the scan ends.
#pragma once
#include <string>

namespace playback {

// The line's title: shown at once, or when the scan's progress gives the line back.
void ShowTitle(const std::string& title);
// The title as last set, whether shown or behind the scan's progress.
std::string Title();
// The title of a row started: its song name, with blanks that keep the end of the name
// apart from its start as the title wraps.
std::string PlayingTitle(const std::string& songName);

// A scan is under way and has found `filesFound` files so far.
void ShowScanProgress(int filesFound);
// Every scan ended: the line shows the title again.
void EndScanProgress();

}  // namespace playback
