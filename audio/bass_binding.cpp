#include "audio/bass_binding.h"

#include <atomic>
#include <string>

namespace audio::bass {

namespace {

std::atomic<int> calls{0};

// A library the program binds by name: first from the directory the engine made the
// first one searched (Plugins\), loaded so that its own dependencies are looked for there
// first too; the ordinary search would try the program's directory before it. A library
// not there is looked for in the ordinary way.
HMODULE LoadBoundLibrary(const wchar_t* name) {
  wchar_t dir[MAX_PATH] = {};
  DWORD n = GetDllDirectoryW(MAX_PATH, dir);
  if (n > 0 && n < MAX_PATH) {
    std::wstring path(dir, n);
    if (path.back() != L'\\') path += L'\\';
    path += name;
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      if (HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH))
        return module;
    }
  }
  return LoadLibraryW(name);
}

HMODULE Library() {
  static HMODULE module = nullptr;
  if (module == nullptr) module = LoadBoundLibrary(L"bass.dll");
  return module;
}

// One library function, looked up on its first call (and again while it is missing).
template <typename Signature>
class Bound;

template <typename R, typename... A>
class Bound<R(A...)> {
 public:
  explicit constexpr Bound(const char* name) : name_(name) {}
  R call(R failure, A... args) {
    ++calls;
    if (fn_ == nullptr) {
      HMODULE module = Library();
      if (module == nullptr) return failure;
      fn_ = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name_)));
      if (fn_ == nullptr) return failure;
    }
    return fn_(args...);
  }

 private:
  using Fn = R(WINAPI*)(A...);
  const char* name_;
  Fn fn_ = nullptr;
};

const char* const kNoText = nullptr;

}  // namespace

int CallCount() { return calls.load(); }

BOOL Init(int device, DWORD freq, DWORD flags, HWND win, const void* clsid) {
  static Bound<BOOL(int, DWORD, DWORD, HWND, const void*)> f("BASS_Init");
  return f.call(FALSE, device, freq, flags, win, clsid);
}
BOOL Free() {
  static Bound<BOOL()> f("BASS_Free");
  return f.call(FALSE);
}
DWORD PluginLoad(const void* file, DWORD flags) {
  static Bound<DWORD(const void*, DWORD)> f("BASS_PluginLoad");
  return f.call(0, file, flags);
}
DWORD StreamCreateFile(BOOL mem, const void* file, uint64_t offset, uint64_t length, DWORD flags) {
  static Bound<DWORD(BOOL, const void*, uint64_t, uint64_t, DWORD)> f("BASS_StreamCreateFile");
  return f.call(0, mem, file, offset, length, flags);
}
DWORD StreamCreateURL(const char* url, DWORD offset, DWORD flags, void* proc, void* user) {
  static Bound<DWORD(const char*, DWORD, DWORD, void*, void*)> f("BASS_StreamCreateURL");
  return f.call(0, url, offset, flags, proc, user);
}
BOOL StreamFree(DWORD handle) {
  static Bound<BOOL(DWORD)> f("BASS_StreamFree");
  return f.call(FALSE, handle);
}
BOOL StreamQueueFile(DWORD handle, const void* file, DWORD flags) {
  static Bound<BOOL(DWORD, const void*, DWORD)> f("BASS_StreamQueueFile");
  return f.call(FALSE, handle, file, flags);
}
DWORD ChannelSetSync(DWORD handle, DWORD type, uint64_t param, SyncProc proc, void* user) {
  static Bound<DWORD(DWORD, DWORD, uint64_t, SyncProc, void*)> f("BASS_ChannelSetSync");
  return f.call(0, handle, type, param, proc, user);
}
BOOL ChannelPlay(DWORD handle, BOOL restart) {
  static Bound<BOOL(DWORD, BOOL)> f("BASS_ChannelPlay");
  return f.call(FALSE, handle, restart);
}
BOOL ChannelPause(DWORD handle) {
  static Bound<BOOL(DWORD)> f("BASS_ChannelPause");
  return f.call(FALSE, handle);
}
BOOL ChannelStop(DWORD handle) {
  static Bound<BOOL(DWORD)> f("BASS_ChannelStop");
  return f.call(FALSE, handle);
}
uint64_t ChannelGetPosition(DWORD handle, DWORD mode) {
  static Bound<uint64_t(DWORD, DWORD)> f("BASS_ChannelGetPosition");
  return f.call(~uint64_t{0}, handle, mode);
}
BOOL ChannelSetPosition(DWORD handle, uint64_t pos, DWORD mode) {
  static Bound<BOOL(DWORD, uint64_t, DWORD)> f("BASS_ChannelSetPosition");
  return f.call(FALSE, handle, pos, mode);
}
uint64_t ChannelGetLength(DWORD handle, DWORD mode) {
  static Bound<uint64_t(DWORD, DWORD)> f("BASS_ChannelGetLength");
  return f.call(~uint64_t{0}, handle, mode);
}
const char* ChannelGetTags(DWORD handle, DWORD tags) {
  static Bound<const char*(DWORD, DWORD)> f("BASS_ChannelGetTags");
  return f.call(kNoText, handle, tags);
}
DWORD ChannelIsActive(DWORD handle) {
  static Bound<DWORD(DWORD)> f("BASS_ChannelIsActive");
  return f.call(0, handle);
}
DWORD ChannelGetData(DWORD handle, void* buffer, DWORD length) {
  static Bound<DWORD(DWORD, void*, DWORD)> f("BASS_ChannelGetData");
  return f.call(~DWORD{0}, handle, buffer, length);
}
BOOL ChannelSetAttribute(DWORD handle, DWORD attrib, float value) {
  static Bound<BOOL(DWORD, DWORD, float)> f("BASS_ChannelSetAttribute");
  return f.call(FALSE, handle, attrib, value);
}
BOOL ChannelGetAttribute(DWORD handle, DWORD attrib, float* value) {
  static Bound<BOOL(DWORD, DWORD, float*)> f("BASS_ChannelGetAttribute");
  return f.call(FALSE, handle, attrib, value);
}
float GetVolume() {
  static Bound<float()> f("BASS_GetVolume");
  return f.call(-1.0f);
}
double ChannelBytes2Seconds(DWORD handle, uint64_t pos) {
  static Bound<double(DWORD, uint64_t)> f("BASS_ChannelBytes2Seconds");
  return f.call(-1.0, handle, pos);
}
uint64_t ChannelSeconds2Bytes(DWORD handle, double pos) {
  static Bound<uint64_t(DWORD, double)> f("BASS_ChannelSeconds2Bytes");
  return f.call(~uint64_t{0}, handle, pos);
}
int ErrorGetCode() {
  static Bound<int()> f("BASS_ErrorGetCode");
  return f.call(-1);
}

}  // namespace audio::bass
