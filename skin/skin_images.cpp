/*
 * Skins the main window from files in ImagesDir: two tables tie MainWindow members, by member
 * pointer, to file names, and SkinImages walks them once. Each file is read whole by
 * ReadImageFile; button images are decoded by LoadImageFromData and passed to setImages, while bar
 * pictures get the raw bytes. ImagesDir must be set before SkinImages runs.
 */
#include "skin/skin_images.h"

#include <windows.h>

#include "forms/main_window_form.h"
#include "skin/memory_stream.h"
#include "state/paths.h"
#include "text/utf8.h"

namespace {

struct SkinnedButton {
  tk::ImageButton MainWindowForm::*control;
  const char* normal;
  const char* hover;  // null: the hover state shows the normal image
};

// Rows with no hover file pass only the normal image to setImages.
const SkinnedButton kSkinTable[] = {
    {&MainWindowForm::playButton, "play.png", "play_h.png"},
    {&MainWindowForm::pauseButton, "pause.png", "pause_h.png"},
    {&MainWindowForm::previousButton, "prev.png", "prev_h.png"},
    {&MainWindowForm::nextButton, "next.png", "next_h.png"},
    {&MainWindowForm::minimizeButton, "min.png", "min_h.png"},
    {&MainWindowForm::closeButton, "exit.png", "exit_h.png"},
    {&MainWindowForm::循环钮1, "repeat_on.png", nullptr},
    {&MainWindowForm::随机钮1, "shuffle_on.png", nullptr},
    {&MainWindowForm::showPlaylistButton, "menu1.png", "menu1_h.png"},
    {&MainWindowForm::muteButton, "vol_h.png", nullptr},
    {&MainWindowForm::unmuteButton, "vol.png", nullptr},
    {&MainWindowForm::hidePlaylistButton, "menu.png", "menu_h.png"},
    {&MainWindowForm::单曲钮, "repeat_track_on.png", nullptr},
    {&MainWindowForm::随机钮2, "shuffle.png", nullptr},
    {&MainWindowForm::循环钮2, "repeat.png", nullptr},
};

struct BarPicture {
  tk::PictureButton MainWindowForm::*control;
  const char* file;
};

const BarPicture kBarPictures[] = {
    {&MainWindowForm::seekFill, "progress.jpg"},
    {&MainWindowForm::位置钮底图, "progress_h.jpg"},
    {&MainWindowForm::volumeFill, "Volume.jpg"},
    {&MainWindowForm::音量钮底图, "Volume_h.jpg"},
};

}  // namespace

// The path goes to the wide API after UTF-8 conversion; a file that cannot be opened, is empty, or
// whose size cannot be read gives an empty string.
std::string ReadImageFile(const std::string& path) {
  std::string bytes;
  HANDLE file = CreateFileW(text::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size{};
  // Skin pictures are small; anything beyond 64 MiB is not one and is left unread.
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= (64 << 20)) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    // A failed read counts as zero bytes, so the result is empty, not a buffer of zeros; a short
    // read keeps only the bytes read.
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) got = 0;
    bytes.resize(got);
  }
  CloseHandle(file);
  return bytes;
}

void SkinImages() {
  for (const SkinnedButton& row : kSkinTable) {
    tk::ImageButton& button = MainWindow.*row.control;
    // A button without a window is skipped before any file is read.
    if (!button.handle()) continue;
    GpImageHandle normal = LoadImageFromData(ReadImageFile(ImagesDir + row.normal));
    if (row.hover) {
      GpImageHandle hover = LoadImageFromData(ReadImageFile(ImagesDir + row.hover));
      button.setImages(normal, hover);
    } else {
      button.setImages(normal);
    }
  }
  for (const BarPicture& bar : kBarPictures)
    (MainWindow.*bar.control).setPicture(ReadImageFile(ImagesDir + bar.file));
}
