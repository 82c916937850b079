/*
 * Copies one file into place. copyFile first asks sameFile whether source and destination are one
 * file, then has openDestination open the target. When that open fails, openDestination creates
 * the missing directory levels through makeDirectories, then clears a read-only attribute,
 * retrying after each. The data then moves across in fixed-size blocks, and each step that fails
 * returns its result code instead of going on.
 */
#include "install/source/file_transfer.h"

#include <array>
#include <string>

#include "install/source/file_metrics.h"
#include "install/source/output.h"
#include "install/source/result_codes.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"

namespace install {

namespace {

// Block size for copyFile's loop: a 5000-byte file takes reads of 2048, 2048 and 904 bytes, then a
// fourth that returns 0.
constexpr std::size_t kCopyBufferSize = 2048;
// The read-only bit of a DOS attribute byte, cleared by openDestination before its last try.
constexpr std::uint8_t kReadOnly = 0x01;

// A level that is already a directory counts as made; otherwise false when there is no file system
// or the creation fails.
bool makeLevel(const std::string& level) {
    if (FileMetrics::isDirectory(level)) {
        return true;
    }
    platform::dos::FileSystem* files = platform::context().files;
    return files != nullptr && files->makeDirectory(level) == platform::dos::Error::none;
}

}  // namespace

bool sameFile(const FileName& a, const FileName& b) {
    platform::dos::FileSystem* files = platform::context().files;
    std::string hostA, hostB;
    // Compares the host paths the file system maps both names to, so two spellings of one file
    // compare equal; a source that does not exist counts as a different file.
    return files != nullptr && FileMetrics::exists(a.pathname()) &&
           files->hostPath(a.pathname(), hostA) == platform::dos::Error::none &&
           files->hostPath(b.pathname(), hostB) == platform::dos::Error::none && hostA == hostB;
}

std::int32_t makeDirectories(std::string_view directory) {
    if (FileMetrics::isDirectory(directory)) {
        return 0;
    }
    // Each backslash ends a level to make, except one right after a drive colon. For
    // "C:\GAMES\ZEPH" the backslash after "C:" is skipped and the next one makes C:\GAMES.
    for (std::size_t i = 1; i < directory.size(); ++i) {
        if (directory[i] == '\\' && directory[i - 1] != ':' &&
            !makeLevel(std::string(directory.substr(0, i)))) {
            return kCouldNotCreateFile;
        }
    }
    // The last level has no trailing backslash to trigger it; when there is one, the loop has
    // already made that level.
    if (!directory.empty() && directory.back() != '\\' && !makeLevel(std::string(directory))) {
        return kCouldNotCreateFile;
    }
    return 0;
}

bool openDestination(Stream& destination, const FileName& name, bool createDirectories) {
    if (destination.open(name.pathname(), StreamMode::writeBinary)) {
        return true;
    }
    if (createDirectories) {
        // The result is ignored: the second open decides whether the directories now allow
        // creation.
        makeDirectories(name.directory());
        if (destination.open(name.pathname(), StreamMode::writeBinary)) {
            return true;
        }
    }
    // Last resort: an existing file gets its read-only bit cleared, its other attribute bits kept,
    // and the open is tried a third time.
    std::uint8_t attributes = 0;
    platform::dos::FileSystem* files = platform::context().files;
    if (files != nullptr && FileMetrics::exists(name.pathname(), &attributes)) {
        files->setAttributes(name.pathname(), attributes & ~kReadOnly);
    }
    return destination.open(name.pathname(), StreamMode::writeBinary);
}

std::int32_t copyFile(const FileName& source, const FileName& destination, bool createDirectories) {
    // Opening the destination would empty the very file that is to be copied.
    if (sameFile(source, destination)) {
        return kInstalled;
    }
    Stream output;
    if (!openDestination(output, destination, createDirectories)) {
        return kDestinationFileError;
    }
    Stream input;
    if (!input.open(source.pathname(), StreamMode::readBinary)) {
        return kSourceError;
    }
    std::int32_t result = kInstalled;
    std::array<char, kCopyBufferSize> buffer;
    for (;;) {
        const std::size_t read = input.read(buffer.data(), buffer.size());
        // The error is checked before the count, so a failing read ends as kSourceFileError rather
        // than as a plain end of file.
        if (input.error()) {
            result = kSourceFileError;
            break;
        }
        if (read == 0) {
            break;
        }
        // A short write is taken as a full disk; the message goes to standard output as well as
        // into the result.
        if (output.write(buffer.data(), read) < read) {
            printOut("Disk full\n");
            result = kDiskFull;
            break;
        }
    }
    return result;
}

}  // namespace install
