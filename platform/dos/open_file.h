#pragma once
// What a DOS handle stands for. Every file that builds or destroys a FileSystem needs it whole.

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/dos/disc_image.h"
#include "platform/dos/file_system.h"
#include "platform/dos/host_io.h"

namespace platform::dos {

struct FileSystem::OpenFile {
    OpenFile(host::Descriptor opened, OpenMode openedFor)
        : descriptor(std::move(opened)), mode(openedFor) {}

    host::Descriptor descriptor;
    OpenMode mode;
    // A file on a disc image has no descriptor: it is read through the image, at `position`.
    std::shared_ptr<const DiscImage> image;
    DiscImage::Entry entry;
    std::uint32_t position = 0;
};

}  // namespace platform::dos
