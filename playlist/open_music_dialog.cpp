#include "playlist/open_music_dialog.h"

#include <cderr.h>
#include <commdlg.h>

#include "playlist/path_text.h"
#include "text/utf8.h"
#include "toolkit/common_dialogs.h"

const char* const kMusicFilter =
    "所有支持的类型|*.mp3;*.mp2;*.mp1;*.ogg;*.wav;*.aif;*.aiff;*.aifc;*.opus;*.mo3;*.xm;*.mod;"
    "*.s3m;*.it;*.mtm;*.umx;*.mdz;*.s3z;*.xmz;*.itz;*.gz;*.aac;*.m4a;*.m4b;*.mp4;*.ac3;*.m4a;"
    "*.ape;*.mac;*.cda;*.flac;*.fla;*.oga;*.ogg;*.mpc;*.mp+;*.mpp;*.tta;*.wma;*.wv;*.m3u;*.m3u8;*."
    "pls"
    "|Basic Audio Files(*.mp3;*.mp2;*.mp1;*.ogg;*.wav;*.aiff)|*.mp3;*.mp2;*.mp1;*.ogg;*.wav;*.aif;"
    "*.aiff"
    "|Mod Audio Files(*.mo3;*.xm;*.mod;*.s3m;*.it;*.mtm;*.umx;*.mdz;*.s3z;*.xmz;*.itz;*.gz)"
    "|*.mo3;*.xm;*.mod;*.s3m;*.it;*.mtm;*.umx;*.mdz;*.s3z;*.xmz;*.itz;*.gz"
    "|Advanced Audio Coding(*.aac)|*.aac"
    "|Advanced Audio Coding MPEG-4(*.m4a;*.m4b;*.mp4)|*.m4a;*.m4b;*.mp4"
    "|Dolby Digital AC-3(*.ac3)|*.ac3"
    "|Apple Lossless Audio Codec(*.m4a)|*.m4a"
    "|Monkey's Audio(*.ape;*.mac)|*.ape;*.mac"
    "|CD Audio(*.cda)|*.cda"
    "|Free Lossless Audio Codec(*.flac;*.fla)|*.flac;*.fla"
    "|Free Lossless Audio Codec (Ogg)(*.oga;*.ogg)|*.oga;*.ogg"
    "|Musepack(*.mpc;*.mp+;*.mpp)|*.mpc;*.mp+;*.mpp"
    "|The True Audio(*.tta)|*.tta"
    "|Windows Media Audio(*.wma)|*.wma"
    "|WavPack(*.wv)|*.wv"
    "|播放列表(*.m3u;*.m3u8;*.pls)|*.m3u;*.m3u8;*.pls"
    "|所有文件(*.*)|*.*";

namespace {

constexpr DWORD kInitialBufferSize = 8192;
constexpr DWORD kFileTitleSize = 8192;

// The filter as the dialog takes it: every "|" a zero byte, two more zero bytes after.
std::string DialogFilter(const char* filter) {
  std::string f = filter ? filter : "";
  for (size_t i = f.find('|'); i != std::string::npos; i = f.find('|', i + 1)) f[i] = '\0';
  f.push_back('\0');
  f.push_back('\0');
  return f;
}

// Lets the name buffer grow while the dialog is open. On a selection change, room for the
// folder and every selected name is made before the dialog fills the buffer in. Names typed
// into the box are seen only when the user confirms; if they do not fit, that confirmation
// is turned down, the buffer grows and the dialog is confirmed again at once, so it fills
// the larger buffer (some dialogs would otherwise cut the list short without a word). Some
// dialogs (Wine's wide one) copy the names without looking at the buffer's size before they
// say anything: for them the buffer also grows as the confirmation reaches the dialog, seen
// by message hooks of this thread while the dialog is open.
struct NameBuffer {
  std::wstring chars;
  // Buffers given up while the dialog runs stay alive until it has closed.
  std::vector<std::wstring> retired;
};

// The dialog open on this thread, for the message hooks; one at a time.
struct OpenDialog {
  HWND window = nullptr;
  OPENFILENAMEW* record = nullptr;
};
thread_local OpenDialog openDialog;

// Room for the folder and every name in the box; true when the buffer grew.
bool GrowFor(HWND dialog, OPENFILENAMEW* ofn) {
  LRESULT spec = SendMessageW(dialog, CDM_GETSPEC, 0, 0);
  LRESULT folder = SendMessageW(dialog, CDM_GETFOLDERPATH, 0, 0);
  if (spec < 0 || folder < 0) return false;
  size_t need = static_cast<size_t>(spec) + static_cast<size_t>(folder) + MAX_PATH;
  auto* buffer = reinterpret_cast<NameBuffer*>(ofn->lCustData);
  if (!buffer || need <= ofn->nMaxFile) return false;
  buffer->retired.push_back(std::move(buffer->chars));
  buffer->chars.assign(need * 2, L'\0');
  ofn->lpstrFile = buffer->chars.data();
  ofn->nMaxFile = static_cast<DWORD>(buffer->chars.size());
  return true;
}

bool IsConfirmation(HWND window, UINT msg, WPARAM wp) {
  return window && window == openDialog.window && msg == WM_COMMAND && LOWORD(wp) == IDOK;
}

LRESULT CALLBACK SeeSentMessage(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (IsConfirmation(m->hwnd, m->message, m->wParam)) GrowFor(m->hwnd, openDialog.record);
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK SeePostedMessage(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && wp == PM_REMOVE) {
    const auto* m = reinterpret_cast<const MSG*>(lp);
    if (IsConfirmation(m->hwnd, m->message, m->wParam)) GrowFor(m->hwnd, openDialog.record);
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

UINT_PTR CALLBACK GrowNameBuffer(HWND hook, UINT msg, WPARAM, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    openDialog.window = GetParent(hook);
    return 0;
  }
  if (msg != WM_NOTIFY) return 0;
  auto* note = reinterpret_cast<OFNOTIFYW*>(lp);
  UINT code = note->hdr.code;
  if (code != CDN_SELCHANGE && code != CDN_FILEOK) return 0;
  HWND dialog = GetParent(hook);
  OPENFILENAMEW* ofn = note->lpOFN;
  if (!GrowFor(dialog, ofn)) return 0;
  if (code == CDN_FILEOK) {
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    SetWindowLongPtrW(hook, DWLP_MSGRESULT, 1);
    return 1;
  }
  return 0;
}

}  // namespace

std::vector<std::string> ChooseMusicFiles(HWND owner, const char* title, const char* filter,
                                          const char* initialFolder) {
  const std::wstring filterText = text::Wide(DialogFilter(filter));
  const std::wstring folderText = text::Wide(initialFolder ? initialFolder : "");
  const std::wstring titleText = text::Wide(title ? title : "");
  std::wstring fileTitle(kFileTitleSize, L' ');
  NameBuffer names{std::wstring(kInitialBufferSize, L'\0'), {}};
  // A few more tries with a larger buffer, for names typed in beyond what the selection
  // hook saw; each one shows the dialog again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    OPENFILENAME_NT4W ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filterText.c_str();
    ofn.lpstrFile = names.chars.data();
    ofn.nMaxFile = static_cast<DWORD>(names.chars.size());
    ofn.lpstrFileTitle = fileTitle.data();
    ofn.nMaxFileTitle = kFileTitleSize;
    ofn.lpstrInitialDir = initialFolder ? folderText.c_str() : nullptr;
    ofn.lpstrTitle = title ? titleText.c_str() : nullptr;
    ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    ofn.lCustData = reinterpret_cast<LPARAM>(&names);
    ofn.lpfnHook = GrowNameBuffer;
    openDialog = {nullptr, reinterpret_cast<OPENFILENAMEW*>(&ofn)};
    const DWORD thread = GetCurrentThreadId();
    HHOOK sent = SetWindowsHookExW(WH_CALLWNDPROC, SeeSentMessage, nullptr, thread);
    HHOOK posted = SetWindowsHookExW(WH_GETMESSAGE, SeePostedMessage, nullptr, thread);
    const BOOL chosen = tk::ShowOpenFileDialog(reinterpret_cast<OPENFILENAMEW*>(&ofn));
    if (sent) UnhookWindowsHookEx(sent);
    if (posted) UnhookWindowsHookEx(posted);
    openDialog = {};
    if (chosen) {
      // The hook may have moved the buffer: read it where the record points now. Its zero
      // characters stay zero bytes in UTF-8, where the names are split.
      return playlist::SplitDialogSelection(
          text::Utf8(std::wstring_view(ofn.lpstrFile, ofn.nMaxFile)));
    }
    if (tk::LastDialogError() != FNERR_BUFFERTOOSMALL) break;
    // The first character holds the size needed.
    size_t need = static_cast<uint16_t>(names.chars[0]);
    names.chars.assign(std::max(need + MAX_PATH, names.chars.size() * 4), L'\0');
  }
  return {};
}
