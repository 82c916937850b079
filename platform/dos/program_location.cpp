/*
 * Finds the running program through the /proc/self/exe link and writes a host path as a DOS path.
 * It picks the drive whose root is the longest one holding the path, puts that drive's letter in
 * front and turns the slashes into backslashes.
 */
#include "platform/dos/program_location.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

namespace platform::dos {

std::string executablePath() {
    char buffer[PATH_MAX + 1];
    // readlink writes no terminating zero, so the string is built from the returned length n.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0) {
        return {};
    }
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string executableDirectory() {
    const std::string path = executablePath();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {};
    }
    // A program sitting directly in the root, such as "/x", gives "/" rather than an empty string.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::optional<std::string> dosPathOfHost(const DriveTable& drives, std::string_view hostPath) {
    const std::string host =
        std::filesystem::absolute(std::filesystem::path(hostPath)).lexically_normal().string();
    int bestDrive = -1;
    std::size_t bestLength = 0;
    for (int drive = 0; drive < 26; ++drive) {
        const auto& root = drives.root(drive);
        if (!root) {
            continue;
        }
        const std::string& r = *root;
        const bool inside =
            r == "/" || host == r ||
            (host.size() > r.size() && host.compare(0, r.size(), r) == 0 && host[r.size()] == '/');
        // The comparison is strictly greater-than, so when two roots are equally long the lower
        // letter keeps the match.
        if (inside && (bestDrive < 0 || r.size() > bestLength)) {
            bestDrive = drive;
            bestLength = r.size();
        }
    }
    if (bestDrive < 0) {
        return std::nullopt;
    }
    const std::string& root = *drives.root(bestDrive);
    // With root "/dos" on C, "/dos/GAME/A.EXE" leaves "GAME/A.EXE" and gives "C:\GAME\A.EXE". A
    // host path equal to the root leaves "" and gives "C:\".
    std::string rest =
        root == "/" ? host.substr(1) : host.substr(std::min(host.size(), root.size() + 1));
    for (char& c : rest) {
        if (c == '/') {
            c = '\\';
        }
    }
    return std::string(1, static_cast<char>('A' + bestDrive)) + ":\\" + rest;
}

}  // namespace platform::dos
