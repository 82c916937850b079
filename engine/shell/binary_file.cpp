/*
 * Wraps the platform's DOS file system in a file object that reads, writes and seeks through a
 * handle, where a handle below zero means no file is open. Operations on such a handle do nothing
 * and report zero bytes transferred. A failed open for reading is reported to the platform; a
 * failed create is not.
 */
#include "engine/shell/binary_file.h"

#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "platform/missing_file_reporter.h"

namespace engine {

namespace dos = platform::dos;

namespace {
dos::FileSystem* files() {
    return platform::context().files;
}
}  // namespace

BinaryFile::BinaryFile(const String& path, Mode mode) : open_(true) {
    // With no file system in the context, the constructor returns before any handle is taken.
    if (files() == nullptr) {
        return;
    }
    dos::Handle handle = -1;
    const dos::Error error = mode == Mode::read
                                 ? files()->open(path.view(), dos::OpenMode::read, handle)
                                 : files()->create(path.view(), 0, handle);
    if (error == dos::Error::none) {
        handle_ = handle;
    } else if (mode == Mode::read) {
        platform::reportUnopenedFile(path.view(), error);
    }
}

BinaryFile::~BinaryFile() {
    close();
}

void BinaryFile::close() {
    if (handle_ >= 0) {
        files()->close(handle_);
    }
    // close leaves the handle at -1, so a second close, such as the destructor's after an explicit
    // one, does not close the handle twice.
    handle_ = -1;
    open_ = false;
}

std::uint32_t BinaryFile::read(void* buffer, std::uint32_t count) {
    std::uint32_t transferred = 0;
    if (handle_ >= 0 && count > 0) {
        files()->read(handle_, buffer, count, transferred);
    }
    return transferred;
}

std::uint32_t BinaryFile::write(const void* buffer, std::uint32_t count) {
    std::uint32_t transferred = 0;
    if (handle_ >= 0 && count > 0) {
        files()->write(handle_, buffer, count, transferred);
    }
    return transferred;
}

std::uint32_t BinaryFile::position() {
    std::uint32_t position = 0;
    if (handle_ >= 0) {
        files()->seek(handle_, 0, dos::SeekOrigin::current, position);
    }
    return position;
}

void BinaryFile::seek(std::uint32_t position) {
    std::uint32_t ignored = 0;
    if (handle_ >= 0) {
        files()->seek(handle_, static_cast<std::int32_t>(position), dos::SeekOrigin::start,
                      ignored);
    }
}

std::uint32_t BinaryFile::remaining() {
    std::uint32_t length = 0;
    if (handle_ < 0 || files()->length(handle_, length) != dos::Error::none) {
        return 0;
    }
    const std::uint32_t at = position();
    // Gives the bytes left from the current position to the end: a length of 100 at position 30
    // gives 70. A position at or past the length gives 0 rather than wrapping the unsigned
    // subtraction.
    return length > at ? length - at : 0;
}

}  // namespace engine
