#include "audio/bass_binding.h"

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

}  // namespace

int CallCount() { return calls.load(); }

void* Resolve(const char* name) {
  ++calls;
  if (name == nullptr) return nullptr;
  HMODULE module = Library();
  if (module == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(module, name));
}

#define LYRAFEN_BASS_FUNCTION(type, name, parameters, failure) \
  Function<type parameters> name("BASS_" #name, failure);
#include "audiolib/runtime/bass_functions.h"
#undef LYRAFEN_BASS_FUNCTION

}  // namespace audio::bass
