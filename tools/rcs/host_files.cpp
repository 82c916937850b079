/*
 * Reads and writes whole host files and turns any failure into a one-line message naming the path.
 */
#include "tools/rcs/host_files.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/host_file.h"

namespace rcs {

bool readWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    const int failure = platform::readHostFile(path, bytes);
    if (failure != 0) {
        // The nonzero result is an errno-style code, so strerror gives its reason, e.g. "cannot
        // read a.RCS: No such file or directory".
        error = "cannot read " + path + ": " + std::strerror(failure);
        return false;
    }
    return true;
}

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    // Written beside the target and renamed over it, so a failed write leaves the old file whole.
    const std::string partial = path + ".rcs-partial";
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
    }
    std::error_code renameError;
    // A failed open, write or close leaves the stream false, and then the target is never touched.
    if (file) {
        std::filesystem::rename(partial, path, renameError);
    }
    if (!file || renameError) {
        std::error_code ignored;
        // The partial file is removed on every failure, so none is left beside the target.
        std::filesystem::remove(partial, ignored);
        error = "cannot write " + path;
        if (renameError) {
            error += ": " + renameError.message();
        }
        return false;
    }
    return true;
}

}  // namespace rcs
