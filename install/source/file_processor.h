#pragma once
// Walks the files of one directory that match a name pattern (DOS wildcards) and hands each one
// to a callback and a handler, in the order the system returns them; the first nonzero result
// ends the walk.

#include <cstdint>
#include <functional>

#include "install/source/checked_string.h"

namespace install {

struct FileInfo {
    std::int32_t size = 0;  // from the directory entry
    CheckedString name;     // the directory joined with the entry's name
};

class FileHandler {
  public:
    virtual ~FileHandler() = default;
    virtual std::int32_t handle(const FileInfo& info) = 0;
};

class FileProcessor {
  public:
    using Callback = std::function<std::int32_t(const FileInfo&)>;

    // Directory := drive and dir of the name, pattern := its name and extension.
    void setPathname(const char* pName);
    void setFilePattern(const char* fileSpec);
    void setDirectory(const char* dir);
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setHandler(FileHandler* handler) { handler_ = handler; }
    // Also walks every subdirectory, depth first, after the directory's own files.
    void setRecurse(bool recurse) { recurse_ = recurse; }

    std::int32_t process();
    std::int32_t processDirectory(const char* directoryName);

  private:
    CheckedString directory_;
    CheckedString filePattern_;
    Callback callback_;
    FileHandler* handler_ = nullptr;
    bool recurse_ = false;
};

}  // namespace install
