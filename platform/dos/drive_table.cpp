/*
 * Builds a DriveTable from drives.ini text. Every route ends in parseRelativeTo, which starts from
 * the standard table and overlays one drive per line, taking relative directories against a base.
 * parse uses the host's current directory as that base; fromFile uses the file's own directory and
 * records the file in source_. load reads the file of one given directory, while find tries the
 * environment variable first and then walks up from the start directory. roots_ and images_ are
 * indexed by drive and kept in step by mount, mountImage and unmount.
 */
#include "platform/dos/drive_table.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/dos/disc_image.h"
#include "platform/dos/host_io.h"
#include "platform/host_file.h"

namespace platform::dos {

namespace {

constexpr std::string_view fileName = "drives.ini";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// -1 marks a non-letter; mount, mountImage and unmount ignore such letters.
int driveOfLetter(char letter) {
    if (letter >= 'A' && letter <= 'Z') {
        return letter - 'A';
    }
    if (letter >= 'a' && letter <= 'z') {
        return letter - 'a';
    }
    return -1;
}

// A relative directory in the table means relative to `base`; the result is kept absolute so that
// a later change of the host's current directory does not move the drive.
std::string absoluteDirectory(std::string_view directory, const std::string& base) {
    std::filesystem::path path(directory);
    if (path.is_relative()) {
        // "games" with base "/home/x" becomes "/home/x/games"; lexically_normal folds "." and ".."
        // as text only.
        path = std::filesystem::path(base) / path;
    }
    std::string text = path.lexically_normal().string();
    // This turns "/data/" into "/data" while the size check keeps "/" itself.
    if (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

// Only a regular file (or a link to one) is read: a FIFO or a device named drives.ini in a
// directory a program starts in, or in one above it, must not hold the program at its start.
constexpr int notRegularFile = -1;

int readTableFile(const std::string& path, std::string& text) {
    std::error_code failure;
    const auto status = std::filesystem::status(path, failure);
    // A missing file is tested first so that it always comes back as ENOENT, which callers treat
    // as "no table" rather than as an error.
    if (status.type() == std::filesystem::file_type::not_found) {
        return ENOENT;
    }
    if (failure) {
        return failure.value();
    }
    if (std::filesystem::is_directory(status)) {
        return EISDIR;
    }
    if (!std::filesystem::is_regular_file(status)) {
        return notRegularFile;
    }
    return readHostFile(path, text);
}

std::string reason(int result) {
    // notRegularFile is not an errno value, so it gets its own text instead of going to strerror.
    return result == notRegularFile ? std::string("not a regular file") : std::strerror(result);
}

std::string lineError(std::size_t line, const std::string& what) {
    return std::string(fileName) + " line " + std::to_string(line) + ": " + what;
}

std::optional<DriveTable> parseRelativeTo(std::string_view text, const std::string& base,
                                          std::string& error) {
    // Starting from the standard table keeps C: as the host root unless a line names C: itself.
    DriveTable table = DriveTable::standard();
    // Holds the line on which each drive was first given; 0 means not yet given, which works
    // because line numbers start at 1.
    std::array<std::size_t, 26> givenOnLine{};
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        // A last line without a newline is still read; the "\r" of "\r\n" endings is removed by
        // trim.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Comments are recognised after trimming, so an indented '#' line is a comment too.
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            continue;
        }
        const int drive = driveOfLetter(line.front());
        if (drive < 0) {
            error = lineError(lineNumber, "expected a drive letter, found '" +
                                              std::string(1, line.front()) + "'");
            return std::nullopt;
        }
        const std::string driveName = std::string(1, static_cast<char>('A' + drive)) + ":";
        // "D" alone or "D /x" fails here.
        if (line.size() < 2 || line[1] != ':') {
            error = lineError(
                lineNumber, "expected ':' after the drive letter " + std::string(1, line.front()));
            return std::nullopt;
        }
        const std::string_view directory = trim(line.substr(2));
        if (directory.empty()) {
            error = lineError(lineNumber, "no host directory given for drive " + driveName);
            return std::nullopt;
        }
        if (givenOnLine[drive] != 0) {
            error = lineError(lineNumber, "drive " + driveName + " already given on line " +
                                              std::to_string(givenOnLine[drive]));
            return std::nullopt;
        }
        givenOnLine[drive] = lineNumber;
        std::string root = absoluteDirectory(directory, base);
        // A directory that does not exist yet is still a drive (it may be made later); an
        // existing file is a disc image, and one that does not open as an image is an error
        // here rather than a drive that fails at every name.
        std::error_code failure;
        const auto status = std::filesystem::status(root, failure);
        // When status fails, the drive is mounted as a directory, like one that does not exist
        // yet.
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
            std::string why;
            auto image = DiscImage::open(root, why);
            if (!image) {
                error = lineError(lineNumber, root + ": " + why);
                return std::nullopt;
            }
            // continue skips the plain mount below, which would clear the image just set.
            table.mountImage(static_cast<char>('A' + drive), std::move(root), std::move(image));
            continue;
        }
        table.mount(static_cast<char>('A' + drive), std::move(root));
    }
    return table;
}

}  // namespace

DriveTable DriveTable::standard() {
    DriveTable table;
    table.mount('C', "/");
    return table;
}

std::optional<DriveTable> DriveTable::parse(std::string_view text, std::string& error) {
    // The base is the host's current directory and source_ stays "", since no file is involved.
    return parseRelativeTo(text, host::currentDirectory(), error);
}

std::optional<DriveTable> DriveTable::fromFile(std::string_view text, const std::string& path,
                                               std::string& error) {
    // Relative entries in a file are taken relative to the file's own directory, whatever the
    // host's current directory is.
    auto table = parseRelativeTo(text, std::filesystem::path(path).parent_path().string(), error);
    if (table) {
        table->source_ = path;
    }
    return table;
}

std::optional<DriveTable> DriveTable::load(const std::string& hostDirectory, std::string& error) {
    const std::string base = absoluteDirectory(hostDirectory, host::currentDirectory());
    const std::string path = host::join(base, fileName);
    std::string text;
    const int result = readTableFile(path, text);
    // Only a missing file gives the standard table; a directory or an unreadable file named
    // drives.ini is an error.
    if (result == ENOENT) {
        return standard();
    }
    if (result != 0) {
        error = "cannot read " + path + ": " + reason(result);
        return std::nullopt;
    }
    return fromFile(text, path, error);
}

std::optional<DriveTable> DriveTable::find(const std::string& startDirectory, std::string& error) {
    const std::string start = absoluteDirectory(startDirectory, host::currentDirectory());
    std::string text;
    if (const char* named = std::getenv(kDriveTableVariable); named != nullptr) {
        // Set but empty means the standard table, without any walk up the parents.
        if (*named == '\0') {
            return standard();
        }
        // A relative value of the variable is taken against the start directory.
        const std::string path = absoluteDirectory(named, start);
        if (const int result = readTableFile(path, text); result != 0) {
            error = "cannot read " + path + " (named by " + kDriveTableVariable +
                    "): " + reason(result);
            return std::nullopt;
        }
        return fromFile(text, path, error);
    }
    // From /home/x/games the walk tries /home/x/games, /home/x, /home and then /.
    for (std::filesystem::path directory(start);; directory = directory.parent_path()) {
        const std::string path = host::join(directory.string(), fileName);
        const int result = readTableFile(path, text);
        if (result == 0) {
            return fromFile(text, path, error);
        }
        // Anything there but a missing file is the table meant for this directory: better a
        // clear error than drives quietly taken from further up.
        if (result != ENOENT) {
            error = "cannot read " + path + ": " + reason(result);
            return std::nullopt;
        }
        // The root is its own parent, so the walk ends after trying "/drives.ini".
        if (directory == directory.parent_path()) {
            return standard();
        }
    }
}

void DriveTable::mount(char letter, std::string hostDirectory) {
    const int drive = driveOfLetter(letter);
    if (drive < 0) {
        return;
    }
    // "/data/" and "/data" are the same root; keeping one form keeps joined host paths clean.
    while (hostDirectory.size() > 1 && hostDirectory.back() == '/') {
        hostDirectory.pop_back();
    }
    roots_[drive] = std::move(hostDirectory);
    // A plain mount clears any image the drive held, so the drive no longer serves that disc.
    images_[drive].reset();
}

void DriveTable::mountImage(char letter, std::string hostFile,
                            std::shared_ptr<const DiscImage> image) {
    const int drive = driveOfLetter(letter);
    // A null image is ignored and leaves the earlier mount in place.
    if (drive < 0 || !image) {
        return;
    }
    roots_[drive] = std::move(hostFile);
    images_[drive] = std::move(image);
}

void DriveTable::unmount(char letter) {
    const int drive = driveOfLetter(letter);
    if (drive >= 0) {
        roots_[drive].reset();
        images_[drive].reset();
    }
}

const std::optional<std::string>& DriveTable::root(int drive) const {
    // An empty static lets a reference be returned for drives out of range, such as -1 or 26.
    static const std::optional<std::string> none;
    if (drive < 0 || drive >= static_cast<int>(roots_.size())) {
        return none;
    }
    return roots_[drive];
}

const std::shared_ptr<const DiscImage>& DriveTable::image(int drive) const {
    static const std::shared_ptr<const DiscImage> none;
    if (drive < 0 || drive >= static_cast<int>(images_.size())) {
        return none;
    }
    return images_[drive];
}

}  // namespace platform::dos
