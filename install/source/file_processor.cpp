/*
 * Walks a directory for FileProcessor. Ordinary files matching the pattern are searched first, and
 * each one is given to the callback and then to the handler. When recursion is on, a second search
 * finds the subdirectories, and each is walked the same way by a recursive call. A nonzero result
 * stops both searches and is returned up through every level.
 */
#include "install/source/file_processor.h"

#include <string>

#include "install/source/contract.h"
#include "install/source/file_name.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"

namespace install {

namespace {

constexpr std::uint8_t kOrdinaryFiles = 0;
constexpr std::uint8_t kDirectories = 0x10;

std::string joined(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (path.empty() || path.back() != '\\') {
        path += '\\';
    }
    path += name;
    return path;
}

}  // namespace

void FileProcessor::setPathname(const char* pName) {
    require(pName != nullptr, "isValid( pName )");
    const FileName name(pName);
    // A refused name has empty parts, so the directory and pattern become empty and process walks
    // nothing.
    directory_ = name.directory().c_str();
    filePattern_ = name.fileName().c_str();
}

void FileProcessor::setFilePattern(const char* fileSpec) {
    require(fileSpec != nullptr, "isValid( fileSpec )");
    filePattern_ = fileSpec;
}

void FileProcessor::setDirectory(const char* dir) {
    require(dir != nullptr, "isValid( dir )");
    directory_ = dir;
}

std::int32_t FileProcessor::process() {
    return processDirectory(directory_.text());
}

std::int32_t FileProcessor::processDirectory(const char* directoryName) {
    require(directoryName != nullptr, "isValid( directoryName )");
    platform::dos::FileSystem* files = platform::context().files;
    // A refused name leaves nothing to walk; the empty walk is not the root of a drive.
    if (files == nullptr || directoryName[0] == '\0' || filePattern_.length() == 0) {
        return 0;
    }
    std::int32_t result = 0;
    platform::dos::FindData entry;
    bool found = files->findFirst(joined(directoryName, filePattern_.view()), kOrdinaryFiles,
                                  entry) == platform::dos::Error::none;
    while (found && result == 0) {
        if (callback_ || handler_ != nullptr) {
            FileInfo info;
            info.size = static_cast<std::int32_t>(entry.size);
            info.name = joined(directoryName, entry.name).c_str();
            if (callback_) {
                result = callback_(info);
            }
            // The handler is skipped once the callback has returned nonzero, so that result is the
            // one kept.
            if (handler_ != nullptr && result == 0) {
                result = handler_->handle(info);
            }
        }
        found = files->findNext(entry) == platform::dos::Error::none;
    }
    if (recurse_) {
        found = files->findFirst(joined(directoryName, "*.*"), kDirectories, entry) ==
                platform::dos::Error::none;
        while (found && result == 0) {
            // The search with the directory attribute can also return ordinary files, hence the
            // test of each entry's own attribute. "." and ".." are skipped because they would walk
            // the same directory or its parent again.
            if ((entry.attributes & kDirectories) != 0 && entry.name != "." && entry.name != "..") {
                result = processDirectory(joined(directoryName, entry.name).c_str());
            }
            found = files->findNext(entry) == platform::dos::Error::none;
        }
    }
    return result;
}

}  // namespace install
