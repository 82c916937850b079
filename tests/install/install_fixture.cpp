/*
 * Builds the installer fixture: C: and D: mounted on temporary directories, the DOS file system
 * over them, and a context scope that installs it with the captured consoles as the platform.
 */
#include "tests/install/install_fixture.h"

#include <filesystem>

namespace install {

InstallTest::InstallTest() {
    drives.mount('C', c.path());
    drives.mount('D', d.path());
    files = std::make_unique<platform::dos::FileSystem>(drives);
    platform::Context services;
    services.files = files.get();
    services.console = &out;
    services.errors = &errors;
    scope = std::make_unique<platform::ContextScope>(services);
}

void InstallTest::changeTo(const std::string& dosDirectory) {
    // A drive letter maps to its index, so 'C' gives 2 and 'D' gives 3.
    ASSERT_EQ(files->setCurrentDrive(dosDirectory[0] - 'A'), platform::dos::Error::none);
    ASSERT_EQ(files->changeDirectory(dosDirectory), platform::dos::Error::none);
}

}  // namespace install
