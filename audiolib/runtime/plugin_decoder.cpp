#include "audiolib/runtime/plugin_decoder.h"

namespace audiolib {

class PluginDecoder : public Decoder {
 public:
  PluginDecoder(std::shared_ptr<Plugin> plugin, std::shared_ptr<ByteSource> source)
      : plugin_(std::move(plugin)), source_(std::move(source)) {
    view_.context = source_.get();
    view_.size = [](void* c) { return static_cast<ByteSource*>(c)->size(); };
    view_.readAt = [](void* c, int64_t offset, void* buffer, size_t n) {
      return static_cast<ByteSource*>(c)->readAt(offset, buffer, n);
    };
  }
  ~PluginDecoder() override {
    if (handle_ != nullptr) plugin_->table_->close(handle_);
  }
  bool open() {
    handle_ = plugin_->table_->open(&view_, &format_);
    // A faulty add-on's format is refused here, so the next add-on still gets its turn.
    if (handle_ != nullptr && !IsPlausibleFormat(format())) {
      plugin_->table_->close(handle_);
      handle_ = nullptr;
    }
    return handle_ != nullptr;
  }

  StreamFormat format() const override {
    // An add-on of the first version never set a mask: its channels are the usual ones.
    const uint32_t mask = plugin_->table_->abi != LYRAFEN_PLUGIN_ABI_1 ? format_.channelMask : 0;
    return {format_.sampleRate, format_.channels, mask};
  }
  // What the add-on said at open, unless it can tell the length later (version 3 on): a
  // length it estimated at open is replaced by the one its pass over the file finds.
  int64_t lengthFrames() const override {
    int64_t frames = format_.lengthFrames;
    if (tellsLength()) plugin_->table_->length(handle_, &frames);
    return frames >= 0 && frames <= kMaxLengthFrames ? frames : -1;
  }
  bool lengthIsEstimate() const override {
    int64_t frames = 0;
    return tellsLength() && plugin_->table_->length(handle_, &frames) == 0;
  }
  size_t read(float* out, size_t frames) override {
    size_t n = plugin_->table_->read(handle_, out, frames);
    return n > frames ? frames : n;
  }
  bool seek(int64_t frame) override { return plugin_->table_->seek(handle_, frame) != 0; }

 private:
  // Only a table of version 3 on has the field at all.
  bool tellsLength() const {
    const LyrafenAudioPluginTable* t = plugin_->table_;
    return t->abi > LYRAFEN_PLUGIN_ABI_2 && t->length != nullptr;
  }

  std::shared_ptr<Plugin> plugin_;
  std::shared_ptr<ByteSource> source_;
  LyrafenPluginSource view_{};
  LyrafenPluginFormat format_{};
  void* handle_ = nullptr;
};

std::shared_ptr<Plugin> Plugin::Load(const char* path, std::string* why) {
  const int n =
      path != nullptr && *path != '\0' ? MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0) : 0;
  if (n <= 0) {
    if (why != nullptr) *why = "no path";
    return nullptr;
  }
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), n);
  return Load(wide.c_str(), why);
}

std::shared_ptr<Plugin> Plugin::Load(const wchar_t* path, std::string* why) {
  auto fail = [why](std::string reason) -> std::shared_ptr<Plugin> {
    if (why != nullptr) *why = std::move(reason);
    return nullptr;
  };
  if (path == nullptr || *path == L'\0') return fail("no path");
  // A missing dependency must fail quietly, not put a dialog in front of the user.
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  const DWORD loadError = GetLastError();
  SetErrorMode(oldMode);
  if (module == nullptr) {
    return fail("the system cannot load it (system error " + std::to_string(loadError) + ")");
  }
  auto entry = reinterpret_cast<LyrafenAudioPluginEntry>(
      reinterpret_cast<void*>(GetProcAddress(module, LYRAFEN_PLUGIN_ENTRY_NAME)));
  const LyrafenAudioPluginTable* table = entry != nullptr ? entry() : nullptr;
  const bool known =
      table != nullptr && (table->abi == LYRAFEN_PLUGIN_ABI || table->abi == LYRAFEN_PLUGIN_ABI_2 ||
                           table->abi == LYRAFEN_PLUGIN_ABI_1);
  if (!known || table->open == nullptr || table->read == nullptr || table->seek == nullptr ||
      table->close == nullptr) {
    FreeLibrary(module);
    if (entry == nullptr) return fail("it exports no " LYRAFEN_PLUGIN_ENTRY_NAME);
    if (table == nullptr) return fail("it gives no table");
    if (!known)
      return fail("its table is of interface " + std::to_string(table->abi) +
                  ", which this library does not know");
    return fail("its table lacks a function");
  }
  return std::make_shared<Plugin>(module, table, path);
}

Plugin::~Plugin() { FreeLibrary(module_); }

std::unique_ptr<Decoder> Plugin::Open(const std::shared_ptr<Plugin>& plugin,
                                      std::shared_ptr<ByteSource> source) {
  auto decoder = std::make_unique<PluginDecoder>(plugin, std::move(source));
  if (!decoder->open()) return nullptr;
  return decoder;
}

}  // namespace audiolib
