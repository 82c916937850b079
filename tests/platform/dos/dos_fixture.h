#pragma once
// Scratch host directories mounted as DOS drives, so that each test works on a clean disk.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/dos/drive_table.h"
#include "platform/dos/file_system.h"
#include "tests/support/temp_directory.h"

namespace platform::dos {

using testing_support::TempDirectory;

bool hostExists(const TempDirectory& directory, const std::string& relative);
// Makes a host directory and any missing parents below `directory`.
void makeHostDirectory(const TempDirectory& directory, const std::string& relative);

// C: and D: mounted at two scratch directories.
class DosTest : public ::testing::Test {
  protected:
    DosTest();
    void SetUp() override { start(); }

    // Builds the file system over the current drive table; call again after changing `drives`.
    void start() { files = std::make_unique<FileSystem>(drives); }

    TempDirectory c;
    TempDirectory d;
    DriveTable drives;
    std::unique_ptr<FileSystem> files;
};

}  // namespace platform::dos
