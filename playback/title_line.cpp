/*
 * The scan's progress text can take over the title line. progressShown decides whether ShowTitle
 * writes to the label or to titleBehind, and where Title reads from. ShowScanProgress saves the
 * shown title once; EndScanProgress puts it back and empties the saved copy.
 */
#include "playback/title_line.h"

#include "forms/main_window_form.h"

namespace playback {

namespace {

// While a scan's progress shows: the title that shows again when it ends.
bool progressShown = false;
std::string titleBehind;

}  // namespace

void ShowTitle(const std::string& title) {
  if (progressShown)
    titleBehind = title;
  else
    MainWindow.titleLabel.setText(title);
}

std::string Title() { return progressShown ? titleBehind : MainWindow.titleLabel.text(); }

// The five trailing blanks separate the end of the name from its start as ScrollTitle wraps it.
std::string PlayingTitle(const std::string& songName) { return "正在播放：" + songName + "     "; }

void ShowScanProgress(int filesFound) {
  // Only the first progress call saves the title; a later one would save progress text in its
  // place.
  if (!progressShown) {
    titleBehind = MainWindow.titleLabel.text();
    progressShown = true;
  }
  MainWindow.titleLabel.setText("正在扫描：已找到 " + std::to_string(filesFound) + " 个文件");
}

void EndScanProgress() {
  // An end with no progress showing leaves the line as it is.
  if (!progressShown) return;
  progressShown = false;
  MainWindow.titleLabel.setText(titleBehind);
  titleBehind.clear();
}

}  // namespace playback
