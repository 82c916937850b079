#pragma once
// A drive table whose only drive, C:, is a host directory: how most tests give the DOS file layer
// a disk of its own.

#include <string>

#include "platform/dos/drive_table.h"

namespace testing_support {

inline platform::dos::DriveTable driveCAt(const std::string& root) {
    platform::dos::DriveTable drives;
    drives.mount('C', root);
    return drives;
}

}  // namespace testing_support
