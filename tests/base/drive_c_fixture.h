#pragma once
// Game files go through the DOS file layer: drive C: is a fresh directory for each test.

#include <gtest/gtest.h>

#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "tests/support/drive_c.h"
#include "tests/support/temp_directory.h"

namespace engine {

class DriveCTest : public ::testing::Test {
  protected:
    DriveCTest()
        : files_(testing_support::driveCAt(dir_.path())),
          scope_(platform::Context{.files = &files_}) {}

    testing_support::TempDirectory dir_;
    platform::dos::FileSystem files_;
    platform::ContextScope scope_;
};

}  // namespace engine
