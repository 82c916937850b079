/*
 * Stream over the platform's DOS file system. open either opens an existing file for reading or
 * creates one for writing. A text read stream then scans once for its end-of-file mark, storing
 * the text length in textEnd_ and seeking back to the start. read clips text streams to textEnd_
 * using textPosition_, which read and seek keep current, and sets the end and error flags. write
 * turns each newline of a text stream into CR LF before writeRaw passes the bytes down. read,
 * write and seek fail on a closed stream, and open fails when there is no file system.
 */
#include "install/source/stream.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/context.h"

namespace install {

namespace {

platform::dos::FileSystem* files() {
    return platform::context().files;
}

// The DOS end-of-file mark; a text read stream stops at its first occurrence.
constexpr char kEndOfFileMark = 0x1a;

bool reads(StreamMode mode) {
    return mode == StreamMode::readBinary || mode == StreamMode::readText;
}

}  // namespace

bool Stream::open(std::string_view dosPath, StreamMode mode) {
    // Reopening drops any file this stream held, so a failed open leaves the stream closed.
    close();
    platform::dos::FileSystem* system = files();
    if (system == nullptr) {
        return false;
    }
    platform::dos::Handle handle = -1;
    const platform::dos::Error result =
        reads(mode) ? system->open(dosPath, platform::dos::OpenMode::read, handle)
                    : system->create(dosPath, 0, handle);
    if (result != platform::dos::Error::none) {
        return false;
    }
    handle_ = handle;
    mode_ = mode;
    error_ = false;
    atEnd_ = false;
    textPosition_ = 0;
    // A text stream whose end cannot be found is closed again, so a successful open always has
    // textEnd_ set.
    if (mode == StreamMode::readText && !findTextEnd()) {
        close();
        return false;
    }
    return true;
}

// A text file ends at its first end-of-file mark, as DOS text files do: what follows it (often
// nothing but padding) is not part of the text. CR LF needs no translation for the installer's
// texts, whose line ends are whitespace either way.
bool Stream::findTextEnd() {
    std::array<char, 2048> buffer;
    std::uint32_t offset = 0;
    // While the end is unknown, read must not clip at a stale textEnd_, so the limit is lifted.
    textEnd_ = UINT32_MAX;  // read the whole file while looking
    for (;;) {
        const std::size_t count = read(buffer.data(), buffer.size());
        if (error_) {
            return false;
        }
        const auto mark = std::find(buffer.begin(), buffer.begin() + count, kEndOfFileMark);
        offset += static_cast<std::uint32_t>(mark - buffer.begin());
        // The scan stops at a mark or at a short block. A 5000-byte file without a mark reads
        // 2048, 2048 and 904 bytes and ends with offset 5000; a mark at byte 3000 stops the scan
        // in the second block with offset 2048 + 952.
        if (mark != buffer.begin() + count || count < buffer.size()) {
            break;
        }
    }
    textEnd_ = offset;
    // Rewinding resets textPosition_ and the end flag that the scan set.
    return seek(0);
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
    if (mode_ == StreamMode::readText) {
        // Text reads are clipped to the bytes before the mark. Asking for 100 bytes with 40 left
        // reads 40 and sets the end flag at once.
        const std::size_t left = textPosition_ < textEnd_ ? textEnd_ - textPosition_ : 0;
        if (left < count) {
            atEnd_ = true;
            count = left;
        }
        if (count == 0) {
            return 0;
        }
    }
    std::uint32_t transferred = 0;
    if (files()->read(handle_, buffer, static_cast<std::uint32_t>(count), transferred) !=
        platform::dos::Error::none) {
        error_ = true;
        return 0;
    }
    // A short transfer is the end of the file, not an error.
    if (transferred < count) {
        atEnd_ = true;
    }
    // textPosition_ advances in every mode, but only text reads use it.
    textPosition_ += transferred;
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
    // A short write counts as an error, unlike a short read.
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
    // Room for one CR per eight bytes up front; more newlines just grow the string.
    translated.reserve(count + count / 8);
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] == '\n') {
            translated.push_back('\r');
        }
        translated.push_back(text[i]);
    }
    const std::size_t written = writeRaw(translated.data(), translated.size());
    // Callers get back the count they passed, not the translated one: "a\nb" written whole returns
    // 3 although 4 bytes went out, and a partial write returns 0.
    return written == translated.size() ? count : 0;
}

bool Stream::seek(std::uint32_t position) {
    std::uint32_t where = 0;
    // Positions above 0x7fffffff do not fit the signed offset and are refused.
    if (handle_ < 0 || position > 0x7fffffffu ||
        files()->seek(handle_, static_cast<std::int32_t>(position),
                      platform::dos::SeekOrigin::start, where) != platform::dos::Error::none) {
        return false;
    }
    atEnd_ = false;
    textPosition_ = where;
    return true;
}

bool Stream::seekToEnd() {
    if (mode_ == StreamMode::readText) {
        // A text stream's end is its mark, not the end of the file.
        return handle_ >= 0 && seek(textEnd_);
    }
    std::uint32_t where = 0;
    return handle_ >= 0 && files()->seek(handle_, 0, platform::dos::SeekOrigin::end, where) ==
                               platform::dos::Error::none;
}

std::uint32_t Stream::position() {
    std::uint32_t where = 0;
    // A zero seek from the current position reports the offset; 0 also stands for failure.
    if (handle_ < 0 || files()->seek(handle_, 0, platform::dos::SeekOrigin::current, where) !=
                           platform::dos::Error::none) {
        return 0;
    }
    return where;
}

}  // namespace install
