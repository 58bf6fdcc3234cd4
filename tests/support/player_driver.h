// Drives the real Lyrafen.exe as a user would, from another process: starts it in a fresh
// copy of the portable folder, finds its windows and (by the names of player_controls.h) its
// controls, clicks, reads texts and files, and stops it.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/player_controls.h"
#include "tests/support/test_paths.h"
#include "tests/support/wait.h"

namespace testsupport {

class PlayerProcess {
 public:
  // Copies the built portable folder into a new temporary folder, or into a folder of the
  // given name inside it (a path of several folders, any characters).
  explicit PlayerProcess(const std::string& folderName = "");
  ~PlayerProcess();  // kills the player if it still runs
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  const std::string& dir() const { return appDir_; }
  std::string file(const std::string& name) const { return appDir_ + "\\" + name; }

  // Starts Lyrafen.exe with the given argument text; waits up to `ms` for its main window
  // (false if none appeared). Forgets the single-instance record first unless told not to.
  bool start(const std::string& arguments = "", DWORD ms = 60000, bool forgetRecord = true);
  // Starts another copy from the same folder without waiting for a window.
  HANDLE startAnother(const std::string& arguments) const;
  DWORD pid() const { return pi_.dwProcessId; }
  bool running() const;
  // Waits for the process to end; returns its exit code, or -1 on time-out.
  long waitForExit(DWORD ms);
  void kill();

  HWND mainWindow() const { return main_; }
  // Top-level window of this process with the given caption (GBK), or null.
  HWND topLevel(const std::string& caption) const;
  HWND waitForTopLevel(const std::string& caption, DWORD ms) const;
  HWND playlistWindow() const { return topLevel("播放列表"); }
  // Waits until the activation has settled on a window of this process: the same one
  // has been the foreground window for a while, and the player has handled what the
  // window system told it meanwhile. Returns that window, or null after `ms`. A pop-up
  // menu closes when its owner loses the activation, so a test that opens one first
  // lets a change of activation it caused reach its end.
  HWND settledForeground(DWORD ms = kPatience) const;
  // The control of `parent` at `place` (tests/support/player_controls.h); a visible one
  // when several match.
  HWND control(HWND parent, const ControlPlace& place) const;
  // The same in the main window.
  HWND control(const ControlPlace& place) const { return control(main_, place); }

 private:
  TempDir dir_;
  std::string appDir_;
  PROCESS_INFORMATION pi_{};
  HWND main_ = nullptr;
};

std::string WindowText(HWND hwnd);
RECT WindowRectOf(HWND hwnd);   // screen coordinates
RECT RectInParent(HWND child);  // parent's client coordinates
std::vector<HWND> TopLevelWindowsOf(DWORD pid);
// Reads a report list view of another process: every row's cells, columns 0..columns-1.
std::vector<std::vector<std::string>> ReadListRows(HWND list, int columns);
// The list's selected row, or -1.
int SelectedRowOf(HWND list);
// Selects and focuses `row` of another process's list view (as a click on it would).
bool SelectListRow(HWND list, int row);
// The place of a row of another process's list view, in the list's client coordinates.
RECT ListRowRect(HWND list, int row);
// Drops files on a window of another process, as Explorer does.
bool DropFiles(HWND target, const std::vector<std::string>& paths);
// A left-button press and release at (x, y) of `window`'s client area.
void ClickAt(HWND window, int x, int y);
// Reads one value of the settings file in `dir` ("" when absent), as the player would.
std::string ReadIni(const std::string& iniPath, const char* key);
// Removes the single-instance record so the next start is a first copy.
void ForgetInstanceRecord();

}  // namespace testsupport
