#pragma once
// Which host directory each DOS drive letter stands for.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform::dos {

// Names the drive table file a program reads, wherever it starts. The command interpreter sets it
// for the programs it runs, so that they see the drives it sees; set and empty, it means the
// standard table.
inline constexpr const char* kDriveTableVariable = "VRAMA_DRIVES";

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
    // The drive table of a program started in `startDirectory`: the file named by
    // kDriveTableVariable when that is set; else the nearest "drives.ini" in the start directory
    // or one of its parents, so that a program started anywhere on a drive sees the table that
    // made the drive; else the standard table.
    static std::optional<DriveTable> find(const std::string& startDirectory, std::string& error);

    // The absolute host path of the file the table was read from; "" for one that came from none.
    const std::string& source() const { return source_; }

    void mount(char letter, std::string hostDirectory);
    void unmount(char letter);
    // Host directory of a drive (0 = A:), or nothing when the drive is not mounted.
    const std::optional<std::string>& root(int drive) const;

  private:
    // The table in `text`, read from the file at the absolute host path `path`.
    static std::optional<DriveTable> fromFile(std::string_view text, const std::string& path,
                                              std::string& error);

    std::array<std::optional<std::string>, 26> roots_;
    std::string source_;
};

}  // namespace platform::dos
