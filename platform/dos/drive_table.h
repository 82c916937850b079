#pragma once
// Which host directory each DOS drive letter stands for.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::dos {

class DiscImage;

// Names the drive table file a program reads, wherever it starts. The command interpreter sets it
// for the programs it runs, so that they see the drives it sees; set and empty, it means the
// standard table.
inline constexpr const char* kDriveTableVariable = "VRAMA_DRIVES";

class DriveTable {
  public:
    // C: is the host root, so every host path is also a DOS path (/home/x = C:\HOME\X).
    static DriveTable standard();

    // Reads a drive table file: one drive a line, "D: /host/directory"; blank lines and lines
    // starting with '#' or ';' are ignored. A line may name an ISO 9660 image file instead of a
    // directory ("D: /host/game.iso"): that drive is a read-only CD-ROM drive holding the image,
    // which must open as one. Lines it names replace the standard table's entries.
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
    // Mounts an opened image as a CD-ROM drive; `hostFile` is the image file's host path.
    void mountImage(char letter, std::string hostFile, std::shared_ptr<const DiscImage> image);
    void unmount(char letter);
    // Host directory of a drive (0 = A:), or nothing when the drive is not mounted. For an image
    // drive, the image file's host path.
    const std::optional<std::string>& root(int drive) const;
    // The image a drive holds; null for a drive of a host directory.
    const std::shared_ptr<const DiscImage>& image(int drive) const;

  private:
    // The table in `text`, read from the file at the absolute host path `path`.
    static std::optional<DriveTable> fromFile(std::string_view text, const std::string& path,
                                              std::string& error);

    std::array<std::optional<std::string>, 26> roots_;
    std::array<std::shared_ptr<const DiscImage>, 26> images_;
    std::string source_;
};

}  // namespace platform::dos
