#include "playlist/path_text.h"

namespace playlist {

std::string FileNamePart(std::string_view path) {
  // Paths are UTF-8, where a backslash byte is always a backslash.
  size_t last = path.rfind('\\');
  if (last == std::string_view::npos) return std::string(path);
  return std::string(path.substr(last + 1));
}

std::vector<std::string> SplitDialogSelection(std::string_view buffer) {
  // The names end at the first two zero bytes in a row.
  size_t end = buffer.find(std::string_view("\0\0", 2));
  if (end != std::string_view::npos) buffer = buffer.substr(0, end);
  // A buffer ending in one zero byte (the double zero cut off by its size) ends there too.
  while (!buffer.empty() && buffer.back() == '\0') buffer.remove_suffix(1);
  std::vector<std::string> paths;
  if (buffer.empty()) return paths;
  size_t zero = buffer.find('\0');
  if (zero == std::string_view::npos) {
    paths.emplace_back(buffer);
    return paths;
  }
  std::string folder(buffer.substr(0, zero));
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  size_t start = zero + 1;
  while (start <= buffer.size()) {
    size_t next = buffer.find('\0', start);
    if (next == std::string_view::npos) next = buffer.size();
    paths.push_back(folder + std::string(buffer.substr(start, next - start)));
    start = next + 1;
  }
  return paths;
}

std::vector<std::string> SplitDroppedPaths(std::string_view text) {
  std::vector<std::string> paths;
  size_t start = 0;
  for (;;) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) break;
    paths.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) paths.emplace_back(text.substr(start));
  return paths;
}

}  // namespace playlist
