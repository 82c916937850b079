#pragma once
// The installer's code on two scratch drives: C: and D: mounted at temporary host directories,
// the DOS file layer and captured consoles installed as the platform.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/file_system.h"
#include "tests/support/temp_directory.h"

namespace install {

using testing_support::TempDirectory;

class InstallTest : public ::testing::Test {
  protected:
    InstallTest();

    // Makes `dosDirectory` (e.g. "D:\DATA") the current drive and directory.
    void changeTo(const std::string& dosDirectory);

    TempDirectory c;
    TempDirectory d;
    platform::dos::DriveTable drives;
    std::unique_ptr<platform::dos::FileSystem> files;
    platform::CapturedConsole out;
    platform::CapturedConsole errors;
    std::unique_ptr<platform::ContextScope> scope;
};

}  // namespace install
