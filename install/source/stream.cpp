#include "install/source/stream.h"

#include <string>

#include "platform/context.h"

namespace install {

namespace {

platform::dos::FileSystem* files() {
    return platform::context().files;
}

}  // namespace

bool Stream::open(std::string_view dosPath, StreamMode mode) {
    close();
    platform::dos::FileSystem* system = files();
    if (system == nullptr) {
        return false;
    }
    platform::dos::Handle handle = -1;
    const platform::dos::Error result =
        mode == StreamMode::readBinary
            ? system->open(dosPath, platform::dos::OpenMode::read, handle)
            : system->create(dosPath, 0, handle);
    if (result != platform::dos::Error::none) {
        return false;
    }
    handle_ = handle;
    mode_ = mode;
    error_ = false;
    atEnd_ = false;
    return true;
}

void Stream::close() {
    if (handle_ >= 0) {
        if (platform::dos::FileSystem* system = files()) {
            system->close(handle_);
        }
        handle_ = -1;
    }
}

std::size_t Stream::read(void* buffer, std::size_t count) {
    if (handle_ < 0) {
        error_ = true;
        return 0;
    }
    std::uint32_t transferred = 0;
    if (files()->read(handle_, buffer, static_cast<std::uint32_t>(count), transferred) !=
        platform::dos::Error::none) {
        error_ = true;
        return 0;
    }
    if (transferred < count) {
        atEnd_ = true;
    }
    return transferred;
}

std::size_t Stream::writeRaw(const void* bytes, std::size_t count) {
    if (handle_ < 0) {
        error_ = true;
        return 0;
    }
    std::uint32_t transferred = 0;
    if (files()->write(handle_, bytes, static_cast<std::uint32_t>(count), transferred) !=
        platform::dos::Error::none) {
        error_ = true;
        return 0;
    }
    if (transferred < count) {
        error_ = true;
    }
    return transferred;
}

std::size_t Stream::write(const void* bytes, std::size_t count) {
    if (mode_ != StreamMode::writeText) {
        return writeRaw(bytes, count);
    }
    const char* text = static_cast<const char*>(bytes);
    std::string translated;
    translated.reserve(count + count / 8);
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] == '\n') {
            translated.push_back('\r');
        }
        translated.push_back(text[i]);
    }
    const std::size_t written = writeRaw(translated.data(), translated.size());
    return written == translated.size() ? count : 0;
}

bool Stream::seek(std::uint32_t position) {
    std::uint32_t where = 0;
    if (handle_ < 0 || position > 0x7fffffffu ||
        files()->seek(handle_, static_cast<std::int32_t>(position),
                      platform::dos::SeekOrigin::start, where) != platform::dos::Error::none) {
        return false;
    }
    atEnd_ = false;
    return true;
}

bool Stream::seekToEnd() {
    std::uint32_t where = 0;
    return handle_ >= 0 && files()->seek(handle_, 0, platform::dos::SeekOrigin::end, where) ==
                               platform::dos::Error::none;
}

std::uint32_t Stream::position() {
    std::uint32_t where = 0;
    if (handle_ < 0 || files()->seek(handle_, 0, platform::dos::SeekOrigin::current, where) !=
                           platform::dos::Error::none) {
        return 0;
    }
    return where;
}

}  // namespace install
