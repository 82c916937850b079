#pragma once
// A DOS path name kept normalised (absolute, upper case) together with its parts: drive, dir,
// name, extension, and the directory and file name built from them. Every change rebuilds the
// whole name from its parts and normalises it again.
//
// The parts have the capacities of a DOS name (an 8-character name, a 4-character extension with
// its dot, 143 characters in all). A name whose parts do not fit is refused: the FileName is then
// not valid, all its parts are empty, it names no file and stays invalid through later changes.

#include <cstdint>
#include <string>
#include <string_view>

namespace install {

class FileName {
  public:
    // What the last split found.
    enum Flag : std::uint32_t {
        kWildcards = 1,
        kExtension = 2,
        kName = 4,
        kDirectory = 8,
        kDrive = 16,
    };
    // Longest text of each part, without a terminating zero.
    static constexpr std::size_t kMaxPathname = 143;
    static constexpr std::size_t kMaxDrive = 2;
    static constexpr std::size_t kMaxDir = 129;
    static constexpr std::size_t kMaxName = 8;
    static constexpr std::size_t kMaxExtension = 4;

    // The current directory.
    FileName();
    FileName(std::string_view text);
    FileName& operator=(std::string_view text);

    bool valid() const { return valid_; }
    std::uint32_t flags() const { return flags_; }
    const std::string& pathname() const { return pathname_; }
    const std::string& drive() const { return drive_; }
    const std::string& dir() const { return dir_; }
    const std::string& name() const { return name_; }
    const std::string& extension() const { return ext_; }
    const std::string& directory() const { return directory_; }
    const std::string& fileName() const { return fileName_; }

    // Appends a backslash unless the name ends with one, then the text.
    void appendName(std::string_view text);
    // Appends the text with no separator.
    void appendText(std::string_view text);
    void setDrive(std::string_view text);
    void setDir(std::string_view text);
    void setName(std::string_view text);
    void setExtension(std::string_view text);
    // Name and extension together, e.g. "install.dat".
    void setFileName(std::string_view text);
    // Drive and dir together, e.g. "C:\GAMES\".
    void setDirectory(std::string_view text);

    // Without wildcards on either side the pathnames must be equal. Otherwise only name and
    // extension are compared, as DOS compares a search pattern with a name.
    bool operator==(const FileName& other) const;

  private:
    void normalise(std::string_view text);
    void merge();
    void invalidate();

    bool valid_ = true;
    std::uint32_t flags_ = 0;
    std::string pathname_;
    std::string drive_;
    std::string dir_;
    std::string name_;
    std::string ext_;
    std::string directory_;
    std::string fileName_;
};

}  // namespace install
