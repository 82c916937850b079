#pragma once
// Which host directory each DOS drive letter stands for.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform::dos {

class DriveTable {
  public:
    // C: is the host root, so every host path is also a DOS path (/home/x = C:\HOME\X).
    static DriveTable standard();

    // Reads a drive table file: one drive a line, "D: /host/directory"; blank lines and lines
    // starting with '#' or ';' are ignored. Lines it names replace the standard table's entries.
    // On a malformed line, returns nothing and says what is wrong in `error` (with line number).
    static std::optional<DriveTable> parse(std::string_view text, std::string& error);
    // Reads the drive table file "drives.ini" of the given host directory; a missing file gives
    // the standard table.
    static std::optional<DriveTable> load(const std::string& hostDirectory, std::string& error);

    void mount(char letter, std::string hostDirectory);
    void unmount(char letter);
    // Host directory of a drive (0 = A:), or nothing when the drive is not mounted.
    const std::optional<std::string>& root(int drive) const;

  private:
    std::array<std::optional<std::string>, 26> roots_;
};

}  // namespace platform::dos
