/*
 * Reads a ConstString's characters straight from its stream. The constructor measures the rest of
 * the stream by seeking to the end and back. Each access seeks to the wanted offset, reads, and
 * seeks back to the view's start, so later reads find the stream where the view began. Views
 * copied from one another share the stream and move its position.
 */
#include "install/source/const_string.h"

#include <string>

#include "install/source/contract.h"
#include "install/source/stream.h"

namespace install {

ConstString::ConstString(Stream& stream) : stream_(&stream) {
    start_ = stream.position();
    stream.seekToEnd();
    const std::uint32_t end = stream.position();
    // A stream already at or past its end gives an empty view.
    length_ = end > start_ ? end - start_ : 0;
    stream.seek(start_);
    requireInvariant(invariant(), SourceLocation::current());
}

ConstString::ConstString(const ConstString& copyMe, std::uint32_t startingPosition)
    : stream_(copyMe.stream_) {
    require(copyMe.stream_ != nullptr, "isValid( copyMe )");
    require(startingPosition < copyMe.length(), "startingPosition < copyMe.length()");
    start_ = copyMe.start_ + startingPosition;
    length_ = copyMe.length_ - startingPosition;
}

char ConstString::operator[](std::uint32_t i) const {
    require(i < length(), "i < length()");
    char c = 0;
    stream_->seek(start_ + i);
    // A failed or short read yields a zero character rather than stopping.
    if (stream_->read(&c, 1) != 1) {
        c = 0;
    }
    stream_->seek(start_);
    return c;
}

CheckedString ConstString::substring(std::uint32_t start, std::uint32_t len) const {
    require(start <= length(), "start <= length()");
    require(len <= length(), "len <= length()");
    require(len == 0 || start + len - 1 < length(), "(len == 0) || (start + len - 1 < length())");
    std::string bytes(len, '\0');
    stream_->seek(start_ + start);
    bytes.resize(stream_->read(bytes.data(), len));
    stream_->seek(start_);
    // A zero byte in the file would end the text early; the length check reports that.
    CheckedString str(bytes);
    require(str.length() == len, "str.length() == len");
    return str;
}

}  // namespace install
