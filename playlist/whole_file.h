// Writing a file the player makes whole at once (its own playlist, a list saved as M3U8).
#pragma once
#include <string>

namespace playlist {

// Creates or replaces `path` with `bytes`, flushed to the disk; false when any of it could
// not be written (what was written then stays for the caller to remove).
bool WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace playlist
