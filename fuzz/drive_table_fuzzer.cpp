// Drive tables (drives.ini), found the three ways a program finds its table, then a file system
// made on each: its start drive and directories come from the table's roots.
//
// The first byte picks the way; the rest is the file:
//   0: read from the installation directory itself;
//   1: found from a directory two levels below the one that holds it;
//   2: named by the drive-table variable.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "fuzz/support/fuzz_machine.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    fuzz::FuzzMachine& fuzzMachine = fuzz::FuzzMachine::get();
    const std::string root = fuzzMachine.root();
    static const bool madeDirectories = std::filesystem::create_directories(root + "/INST/A/B");
    (void)madeDirectories;

    const int way = data[0] % 3;
    const std::string file = way == 2 ? "INST/named.ini" : "INST/drives.ini";
    fuzzMachine.write(file, data + 1, size - 1);
    std::string error;
    std::optional<platform::dos::DriveTable> table;
    if (way == 0) {
        ::unsetenv(platform::dos::kDriveTableVariable);
        table = platform::dos::DriveTable::load(root + "/INST", error);
    } else if (way == 1) {
        ::unsetenv(platform::dos::kDriveTableVariable);
        table = platform::dos::DriveTable::find(root + "/INST/A/B", error);
    } else {
        ::setenv(platform::dos::kDriveTableVariable, (root + "/" + file).c_str(), 1);
        table = platform::dos::DriveTable::find(root + "/INST/A", error);
    }
    if (table) {
        platform::dos::FileSystem files(*table);
        std::string directory;
        for (int drive = 0; drive < 26; ++drive) {
            (void)files.currentDirectory(drive, directory);
        }
        std::string host;
        (void)files.hostPath("D:\\", host);
    }
    // Each way leaves only its own file behind, so the next input finds what it wrote.
    std::remove((root + "/" + file).c_str());
    return 0;
}
