// Links to folders, as a user's disk may hold them, for the tests of folder scans.
#pragma once
#include <string>

namespace testsupport {

// Makes `link` a link to the folder `target` for the object's life: a symbolic link where
// this process may make one, else a junction; under Wine, which makes neither (its
// CreateSymbolicLink does nothing and says it worked), a Unix symbolic link, which Wine
// lists as a reparse point. Removed again with the object, never what it points to.
class FolderLink {
 public:
  FolderLink(const std::string& link, const std::string& target);
  ~FolderLink();
  FolderLink(const FolderLink&) = delete;
  FolderLink& operator=(const FolderLink&) = delete;
  // Which kind was made, or "" when none could be (then the link is not there).
  const std::string& kind() const { return kind_; }

 private:
  std::string link_;
  std::string kind_;
};

// Whether `path` is a folder that is a reparse point (a link of any kind).
bool IsFolderLink(const std::string& path);

}  // namespace testsupport
