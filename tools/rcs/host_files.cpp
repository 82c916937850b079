#include "tools/rcs/host_files.h"

#include <cstring>
#include <fstream>

#include "platform/host_file.h"

namespace rcs {

bool readWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    const int failure = platform::readHostFile(path, bytes);
    if (failure != 0) {
        error = "cannot read " + path + ": " + std::strerror(failure);
        return false;
    }
    return true;
}

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
    }
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace rcs
