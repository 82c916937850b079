/*
 * Keeps each string in one block of capacity + 1 bytes from malloc and realloc. text_ stays null
 * until the first allocation, and a zero byte follows the last character whenever a block exists.
 * Every assign and append goes through assignBytes or appendBytes, which size the block through
 * reserve; holds lets both take a source lying inside the string's own block. A block that cannot
 * grow ends the program instead of returning an error.
 */
#include "engine/base/string.h"

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
// Growth failure ends the game at once and silently: the out-of-memory handler prints through
// strings of its own, so it cannot be used here.
[[noreturn]] void stringGrowthFailed() {
    std::exit(255);
}

// A null pointer counts as zero characters, so assigning or appending null gives or keeps an empty
// string.
std::uint32_t textLength(const char* text) {
    return text == nullptr ? 0 : static_cast<std::uint32_t>(std::strlen(text));
}
}  // namespace

String::String(const char* text) {
    assign(text);
}

String::String(const char* text, std::uint32_t length) {
    assign(text, length);
}

String::String(const String& other) {
    assign(other);
}

String::String(String&& other) noexcept
    : text_(other.text_), length_(other.length_), capacity_(other.capacity_) {
    other.text_ = nullptr;
    other.length_ = other.capacity_ = 0;
}

String::~String() {
    std::free(text_);
}

String& String::operator=(const String& other) {
    return assign(other);
}

String& String::operator=(String&& other) noexcept {
    if (this != &other) {
        std::free(text_);
        text_ = other.text_;
        length_ = other.length_;
        capacity_ = other.capacity_;
        other.text_ = nullptr;
        other.length_ = other.capacity_ = 0;
    }
    return *this;
}

bool String::holds(const char* pointer) const {
    return text_ != nullptr && pointer >= text_ && pointer <= text_ + capacity_;
}

void String::reserve(std::uint32_t count, bool shrinkAllowed) {
    if (count == 0 && shrinkAllowed) {
        if (capacity_ > 31) {
            std::free(text_);
            text_ = nullptr;
            capacity_ = 0;
        } else if (text_ != nullptr) {
            text_[0] = '\0';
        }
        length_ = 0;
        return;
    }
    if (count == capacity_ || (count < capacity_ && !shrinkAllowed)) {
        return;
    }
    // Rounds up to a value with its low five bits set, so blocks come in multiples of 32 bytes: a
    // count of 40 becomes capacity 63, and a count of 5 becomes 31.
    std::uint32_t newCapacity = count | 31u;
    if (newCapacity == UINT32_MAX) {
        newCapacity = count;  // no room left to round up into
    }
    // Counts within 31 of UINT32_MAX fall back to the exact count; only a count of UINT32_MAX
    // itself is refused.
    if (newCapacity == UINT32_MAX) {
        stringGrowthFailed();
    }
    auto* grown = static_cast<char*>(std::realloc(text_, std::size_t{newCapacity} + 1));
    // A failed realloc leaves the old block in place, so the retry asks for just count characters
    // from that same block.
    if (grown == nullptr) {
        newCapacity = count;
        grown = static_cast<char*>(std::realloc(text_, std::size_t{newCapacity} + 1));
        if (grown == nullptr) {
            stringGrowthFailed();
        }
    }
    if (text_ == nullptr) {
        grown[0] = '\0';
    }
    text_ = grown;
    capacity_ = newCapacity;
    // Only a shrink can cut the text: it keeps the first capacity characters and rewrites the
    // terminator.
    if (length_ > capacity_) {
        length_ = capacity_;
        text_[length_] = '\0';
    }
}

void String::assignBytes(const char* bytes, std::uint32_t count) {
    if (holds(bytes)) {
        // A part of this very string: move it to the front before the block may move or shrink.
        std::memmove(text_, bytes, count);
        length_ = count;
        text_[length_] = '\0';
        reserve(count, true);
        return;
    }
    reserve(count, true);
    if (count > 0) {
        std::memcpy(text_, bytes, count);
    }
    length_ = count;
    // Assigning nothing may leave no block at all (a capacity above 31 is freed), and then there
    // is no byte to terminate.
    if (text_ != nullptr) {
        text_[length_] = '\0';
    }
}

void String::appendBytes(const char* bytes, std::uint32_t count) {
    if (count == 0) {
        return;
    }
    // Keeps length + count at most UINT32_MAX - 1, so the sum cannot wrap and reserve is never
    // asked for UINT32_MAX.
    if (count > UINT32_MAX - 1 - length_) {
        stringGrowthFailed();
    }
    const bool self = holds(bytes);
    // reserve may move the block, so a source inside it is kept as an offset and pointed at again
    // afterwards.
    const std::ptrdiff_t offset = self ? bytes - text_ : 0;
    reserve(length_ + count, false);
    if (self) {
        bytes = text_ + offset;
    }
    std::memmove(text_ + length_, bytes, count);
    length_ += count;
    text_[length_] = '\0';
}

String& String::assign(const char* text) {
    assignBytes(text, textLength(text));
    return *this;
}

String& String::assign(const char* text, std::uint32_t length) {
    assignBytes(text, text == nullptr ? 0 : length);
    return *this;
}

// When the source is this string and start is above zero, the tail lies in the block and
// assignBytes moves it to the front: "hello" from 2 becomes "llo".
String& String::assign(const String& other, std::uint32_t start) {
    if (this == &other && start == 0) {
        return *this;
    }
    if (start >= other.length_) {
        assignBytes("", 0);
    } else {
        assignBytes(other.text() + start, other.length_ - start);
    }
    return *this;
}

String& String::append(const char* text) {
    appendBytes(text, textLength(text));
    return *this;
}

String& String::append(const char* text, std::uint32_t length) {
    appendBytes(text, text == nullptr ? 0 : length);
    return *this;
}

String& String::append(const String& other, std::uint32_t start, std::uint32_t count) {
    if (start < other.length_) {
        const std::uint32_t available = other.length_ - start;
        appendBytes(other.text() + start, count < available ? count : available);
    }
    return *this;
}

String& String::append(std::uint32_t count, char character) {
    if (count == 0) {
        return *this;
    }
    if (count > UINT32_MAX - 1 - length_) {
        stringGrowthFailed();
    }
    reserve(length_ + count, false);
    std::memset(text_ + length_, static_cast<unsigned char>(character), count);
    length_ += count;
    text_[length_] = '\0';
    return *this;
}

String& String::erase(std::uint32_t position, std::uint32_t count) {
    if (position >= length_ || count == 0) {
        return *this;
    }
    if (count > length_ - position) {
        count = length_ - position;
    }
    // The move includes the terminator: on "abcdef", erase(1, 10) clips count to 5, moves one zero
    // byte to index 1 and leaves "a".
    std::memmove(text_ + position, text_ + position + count, length_ - position - count + 1);
    length_ -= count;
    return *this;
}

namespace {
// "ab" against "abc" ties on two bytes, and the shorter sorts first, giving -1.
int compareBytes(const char* a, std::uint32_t aLength, const char* b, std::uint32_t bLength) {
    const std::uint32_t common = aLength < bLength ? aLength : bLength;
    const int bytes = common == 0 ? 0 : std::memcmp(a, b, common);  // memcmp compares unsigned
    if (bytes != 0) {
        return bytes < 0 ? -1 : 1;
    }
    if (aLength == bLength) {
        return 0;
    }
    return aLength < bLength ? -1 : 1;
}
}  // namespace

int String::compare(const String& other) const {
    return compareBytes(text(), length_, other.text(), other.length_);
}

int String::compare(const char* text) const {
    return compareBytes(this->text(), length_, text == nullptr ? "" : text, textLength(text));
}

}  // namespace engine
