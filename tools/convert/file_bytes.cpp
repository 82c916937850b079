/*
 * Moves whole files between disk and a string, turning each failure into a ConvertError that names
 * the path. Reading refuses a directory before opening. Writing goes through a sibling file named
 * path plus ".part", which is renamed onto the path only after every byte has been written and the
 * file closed.
 */
#include "tools/convert/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/convert/convert_error.h"

namespace tools::convert {

std::string readFileBytes(const std::string& path) {
    std::error_code error;
    // An error from this check, such as a missing file, leaves the result false, so the open below
    // reports that case.
    if (std::filesystem::is_directory(path, error)) {
        throw ConvertError("cannot read " + path + ": it is a directory");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ConvertError("cannot open " + path + ": " + std::strerror(errno));
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        throw ConvertError("cannot read " + path);
    }
    return bytes;
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            throw ConvertError("cannot write " + path + ": " + std::strerror(errno));
        }
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        // Checked after close, so a failure in either the write or the final flush is caught.
        if (!file) {
            std::remove(temporary.c_str());
            throw ConvertError("cannot write " + path);
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Taken before remove, which may change errno.
        const std::string reason = std::strerror(errno);
        std::remove(temporary.c_str());
        throw ConvertError("cannot write " + path + ": " + reason);
    }
}

}  // namespace tools::convert
