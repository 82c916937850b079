/*
 * Host-side helpers for the DOS tests, and the fixture constructor that mounts C: and D: before
 * SetUp builds the file system over them.
 */
#include "tests/platform/dos/dos_fixture.h"

#include <filesystem>

namespace platform::dos {

bool hostExists(const TempDirectory& directory, const std::string& relative) {
    return std::filesystem::exists(directory / relative);
}

void makeHostDirectory(const TempDirectory& directory, const std::string& relative) {
    std::filesystem::create_directories(directory / relative);
}

// Mounting happens in the constructor, so the start() called from SetUp already sees both drives.
DosTest::DosTest() {
    drives.mount('C', c.path());
    drives.mount('D', d.path());
}

}  // namespace platform::dos
