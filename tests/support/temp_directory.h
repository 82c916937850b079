#pragma once
// A fresh host directory for one test, removed with everything in it afterwards.

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; }
    // Host path of `relative` inside the directory.
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

  private:
    std::string path_;
};

}  // namespace testing_support
