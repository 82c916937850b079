#pragma once
// What a DOS handle stands for. Every file that builds or destroys a FileSystem needs it whole.

#include "platform/dos/file_system.h"
#include "platform/dos/host_io.h"

namespace platform::dos {

struct FileSystem::OpenFile {
    host::Descriptor descriptor;
    OpenMode mode;
};

}  // namespace platform::dos
