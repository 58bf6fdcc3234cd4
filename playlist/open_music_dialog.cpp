#include "playlist/open_music_dialog.h"

#include <cderr.h>
#include <commdlg.h>

#include "playlist/path_text.h"
#include "text/ansi_text.h"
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
  // The filter is the program's own text, GBK whatever the system's code page.
  const text::LeadBytes& gbk = text::kGbkLeadBytes;
  for (size_t i = text::FindByte(f, '|', 0, gbk); i != std::string::npos;
       i = text::FindByte(f, '|', i + 1, gbk))
    f[i] = '\0';
  f.push_back('\0');
  f.push_back('\0');
  return f;
}

// Lets the name buffer grow while the dialog is open. On a selection change, room for the
// folder and every selected name is made before the dialog fills the buffer in. Names typed
// into the box are seen only when the user confirms; if they do not fit, that confirmation
// is turned down, the buffer grows and the dialog is confirmed again at once, so it fills
// the larger buffer (some dialogs would otherwise cut the list short without a word).
struct NameBuffer {
  std::string bytes;
  // Buffers given up while the dialog runs stay alive until it has closed.
  std::vector<std::string> retired;
};

UINT_PTR CALLBACK GrowNameBuffer(HWND hook, UINT msg, WPARAM, LPARAM lp) {
  if (msg != WM_NOTIFY) return 0;
  auto* note = reinterpret_cast<OFNOTIFYA*>(lp);
  UINT code = note->hdr.code;
  if (code != CDN_SELCHANGE && code != CDN_FILEOK) return 0;
  HWND dialog = GetParent(hook);
  LRESULT spec = SendMessageA(dialog, CDM_GETSPEC, 0, 0);
  LRESULT folder = SendMessageA(dialog, CDM_GETFOLDERPATH, 0, 0);
  if (spec < 0 || folder < 0) return 0;
  size_t need = static_cast<size_t>(spec) + static_cast<size_t>(folder) + MAX_PATH;
  OPENFILENAMEA* ofn = note->lpOFN;
  auto* buffer = reinterpret_cast<NameBuffer*>(ofn->lCustData);
  if (!buffer || need <= ofn->nMaxFile) return 0;
  buffer->retired.push_back(std::move(buffer->bytes));
  buffer->bytes.assign(need * 2, '\0');
  ofn->lpstrFile = buffer->bytes.data();
  ofn->nMaxFile = static_cast<DWORD>(buffer->bytes.size());
  if (code == CDN_FILEOK) {
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    SetWindowLongPtrA(hook, DWLP_MSGRESULT, 1);
    return 1;
  }
  return 0;
}

}  // namespace

std::vector<std::string> ChooseMusicFiles(HWND owner, const char* title, const char* filter,
                                          const char* initialFolder) {
  std::string filterBytes = DialogFilter(filter);
  std::string fileTitle(kFileTitleSize, ' ');
  NameBuffer names{std::string(kInitialBufferSize, '\0'), {}};
  // A few more tries with a larger buffer, for names typed in beyond what the selection
  // hook saw; each one shows the dialog again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    OPENFILENAME_NT4A ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filterBytes.c_str();
    ofn.lpstrFile = names.bytes.data();
    ofn.nMaxFile = static_cast<DWORD>(names.bytes.size());
    ofn.lpstrFileTitle = fileTitle.data();
    ofn.nMaxFileTitle = kFileTitleSize;
    ofn.lpstrInitialDir = initialFolder;
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    ofn.lCustData = reinterpret_cast<LPARAM>(&names);
    ofn.lpfnHook = GrowNameBuffer;
    if (tk::ShowOpenFileDialog(reinterpret_cast<OPENFILENAMEA*>(&ofn))) {
      // The hook may have moved the buffer: read it where the record points now.
      return playlist::SplitDialogSelection(std::string_view(ofn.lpstrFile, ofn.nMaxFile));
    }
    if (tk::LastDialogError() != FNERR_BUFFERTOOSMALL) break;
    // The first two bytes hold the size needed.
    size_t need = static_cast<unsigned char>(names.bytes[0]) |
                  static_cast<size_t>(static_cast<unsigned char>(names.bytes[1])) << 8;
    names.bytes.assign(std::max(need + MAX_PATH, names.bytes.size() * 4), '\0');
  }
  return {};
}

std::string ShowOpenMusicDialog(HWND owner, const char* title, const char* filter,
                                const char* initialFolder) {
  return playlist::JoinWithSemicolons(ChooseMusicFiles(owner, title, filter, initialFolder));
}
