#include "install/lzss/byte_stream.h"

#include "platform/context.h"

namespace install::lzss {

namespace dos = platform::dos;

std::uint32_t DosFileSource::read(std::uint8_t* buffer, std::uint32_t count) {
    dos::FileSystem* files = platform::context().files;
    std::uint32_t transferred = 0;
    if (files == nullptr || files->read(handle_, buffer, count, transferred) != dos::Error::none) {
        failed_ = true;
    }
    return transferred;
}

std::uint32_t DosFileSink::write(const std::uint8_t* buffer, std::uint32_t count) {
    dos::FileSystem* files = platform::context().files;
    std::uint32_t transferred = 0;
    if (files == nullptr || count == 0) {
        // A DOS write of nothing would cut the file at its position: never ask for one.
        return 0;
    }
    files->write(handle_, buffer, count, transferred);
    return transferred;
}

}  // namespace install::lzss
