// Add-on DLLs: loading one by full path, and decoding through the table it exports.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "audiolib/decoder.h"
#include "audiolib/plugin_abi.h"

namespace audiolib {

class Plugin {
 public:
  // Null when the file does not load or exports no table of an interface version this
  // library knows (the current one, or the first); then `why`, when given, says which.
  static std::shared_ptr<Plugin> Load(const wchar_t* path, std::string* why = nullptr);
  // A path in the system's code page.
  static std::shared_ptr<Plugin> Load(const char* path, std::string* why = nullptr);
  ~Plugin();
  Plugin(HMODULE module, const LyrafenAudioPluginTable* table, std::wstring path)
      : module_(module), table_(table), path_(std::move(path)) {}

  const std::wstring& path() const { return path_; }
  // The name its table gives.
  const char* name() const { return table_->name != nullptr ? table_->name : "add-on"; }
  // A decoder for `source` if it is this add-on's format; null otherwise. The decoder
  // keeps the add-on loaded while it lives.
  static std::unique_ptr<Decoder> Open(const std::shared_ptr<Plugin>& plugin,
                                       std::shared_ptr<ByteSource> source);

 private:
  friend class PluginDecoder;
  HMODULE module_;
  const LyrafenAudioPluginTable* table_;
  std::wstring path_;
};

}  // namespace audiolib
