/*
 * Implements BinaryFile over the process's DOS file layer, which is fetched from the platform
 * context on every call. In read mode, reads go through a block buffer: small reads are served
 * from it and refill it one block at a time, while large ones bypass it. position and seek are
 * worked out against the buffer's window, so most of them never reach the file layer. Write mode
 * uses the handle directly, and a failed open leaves the handle invalid so each call does nothing.
 */
#include "engine/base/binary_file.h"

#include <algorithm>

#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "platform/missing_file_reporter.h"

namespace engine {

namespace dos = platform::dos;

namespace {

dos::FileSystem* files() {
    return platform::context().files;
}

// Large enough that a reader of fields calls the file layer once in many fields; reads at least
// this long go straight to the caller's buffer.
constexpr std::uint32_t kReadAhead = 4096;

}  // namespace

BinaryFile::BinaryFile(const String& path, Mode mode) : open_(true) {
    // With no file layer the object stays open but invalid, so every read returns 0.
    if (files() == nullptr) {
        return;
    }
    dos::Handle handle = -1;
    const dos::Error error = mode == Mode::read
                                 ? files()->open(path.view(), dos::OpenMode::read, handle)
                                 : files()->create(path.view(), 0, handle);
    if (error == dos::Error::none) {
        handle_ = handle;
        readsAhead_ = mode == Mode::read;
    } else if (mode == Mode::read) {
        platform::reportUnopenedFile(path.view(), error);
    }
}

BinaryFile::~BinaryFile() {
    close();
}

void BinaryFile::close() {
    // Every field is reset, so the destructor's close after an explicit one finds an invalid
    // handle and calls no file layer.
    if (handle_ >= 0) {
        files()->close(handle_);
    }
    handle_ = -1;
    open_ = false;
    readsAhead_ = false;
    ahead_ = {};
    readStart_ = 0;
    taken_ = 0;
}

std::uint32_t BinaryFile::read(void* buffer, std::uint32_t count) {
    std::uint32_t transferred = 0;
    if (handle_ < 0 || count == 0) {
        return 0;
    }
    if (readsAhead_) {
        return readAhead(buffer, count);
    }
    files()->read(handle_, buffer, count, transferred);
    return transferred;
}

std::uint32_t BinaryFile::readAhead(void* buffer, std::uint32_t count) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::uint32_t copied = 0;
    for (;;) {
        // Bytes already buffered but not yet handed out.
        const auto waiting = static_cast<std::uint32_t>(ahead_.size()) - taken_;
        const std::uint32_t take = std::min(waiting, count - copied);
        std::copy_n(ahead_.data() + taken_, take, out + copied);
        taken_ += take;
        copied += take;
        if (copied == count) {
            return copied;
        }
        // Everything read ahead is taken: the handle stands where the reader does.
        readStart_ += static_cast<std::uint32_t>(ahead_.size());
        ahead_.clear();
        taken_ = 0;
        std::uint32_t transferred = 0;
        // A remainder of a whole block or more goes straight into the caller's buffer. For
        // example, with 10 bytes buffered, a 5000-byte request copies those 10 and reads the other
        // 4990 directly.
        if (count - copied >= kReadAhead) {
            files()->read(handle_, out + copied, count - copied, transferred);
            readStart_ += transferred;
            return copied + transferred;
        }
        ahead_.resize(kReadAhead);
        files()->read(handle_, ahead_.data(), kReadAhead, transferred);
        // The buffer shrinks to what actually arrived, so size() stays the count of valid bytes. A
        // result of 0 means end of file and returns a short count.
        ahead_.resize(transferred);
        if (transferred == 0) {
            return copied;
        }
    }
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
    if (readsAhead_) {
        // No system call is needed: the reader's place is the buffer's file offset plus what has
        // been taken.
        position = readStart_ + taken_;
    } else if (handle_ >= 0) {
        files()->seek(handle_, 0, dos::SeekOrigin::current, position);
    }
    return position;
}

void BinaryFile::seek(std::uint32_t position) {
    if (handle_ < 0) {
        return;
    }
    // A target inside the buffered window, its end included, only moves taken_. With readStart_
    // 8192 and 4096 bytes buffered, seek(10000) sets taken_ to 1808.
    if (readsAhead_ && position >= readStart_ && position - readStart_ <= ahead_.size()) {
        taken_ = position - readStart_;
        return;
    }
    std::uint32_t reached = 0;
    const dos::Error error = files()->seek(handle_, static_cast<std::int32_t>(position),
                                           dos::SeekOrigin::start, reached);
    // A seek the file layer refuses leaves the reader where it was, read-ahead and all.
    if (readsAhead_ && error == dos::Error::none) {
        ahead_.clear();
        taken_ = 0;
        readStart_ = reached;
    }
}

std::uint32_t BinaryFile::remaining() {
    std::uint32_t length = 0;
    // A failed length query counts as nothing left.
    if (handle_ < 0 || files()->length(handle_, length) != dos::Error::none) {
        return 0;
    }
    const std::uint32_t at = position();
    return length > at ? length - at : 0;
}

}  // namespace engine
