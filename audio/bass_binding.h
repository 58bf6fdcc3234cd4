// The player's binding to the audio library: bass.dll is loaded, and each of its functions
// looked up by name, when that function is first called. There is one bound function here
// for each entry of the library's list (audiolib/runtime/bass_functions.h), under the
// entry's name: audio::bass::ChannelPlay(handle, TRUE) calls BASS_ChannelPlay. A library
// or function that cannot be found makes the call give the entry's failure result (0,
// FALSE, -1), so the player carries on without sound.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "audiolib/runtime/bass_api.h"

namespace audio::bass {

// Calls made through this binding so far, whether or not the library was found.
int CallCount();

// The address of bass.dll's function `name`, loading the library first; null when either
// cannot be found. Counts the call.
void* Resolve(const char* name);

template <typename Signature>
class Function;

// One function of the library, looked up on its first call (and again while it is missing).
template <typename R, typename... A>
class Function<R(A...)> {
 public:
  constexpr Function(const char* name, R failure) : name_(name), failure_(failure) {}
  Function(const Function&) = delete;
  Function& operator=(const Function&) = delete;

  R operator()(A... args) {
    void* fn = fn_.load(std::memory_order_acquire);
    if (fn == nullptr) {
      fn = Resolve(name_);
      if (fn == nullptr) return failure_;
      fn_.store(fn, std::memory_order_release);
    } else {
      Resolve(nullptr);  // counts the call
    }
    return reinterpret_cast<R(WINAPI*)(A...)>(fn)(args...);
  }

 private:
  const char* name_;
  R failure_;
  std::atomic<void*> fn_{nullptr};
};

#define LYRAFEN_BASS_FUNCTION(type, name, parameters, failure) \
  extern Function<type parameters> name;
#include "audiolib/runtime/bass_functions.h"
#undef LYRAFEN_BASS_FUNCTION

}  // namespace audio::bass
