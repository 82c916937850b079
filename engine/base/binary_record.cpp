/*
 * Implements the little-endian record format by assembling integers byte by byte, so the host's
 * byte order never matters. Before resizing anything, each reader bounds its count by
 * BinaryFile::remaining() divided by the smallest size a record can take. It then reads what it
 * can and reports completeness through a flag that stays false once any part fell short, while
 * still reading the later entries. RecordWalker checks the same layouts by counting down from the
 * bytes remaining at its construction and seeking past them, allocating nothing.
 */
#include "engine/base/binary_record.h"

#include <algorithm>

#include <vector>

namespace engine {

namespace {

// Smallest size a record can take in a file, used to cut damaged counts down.
constexpr std::uint32_t kSmallestString = 4;          // a count of 0 and no bytes
// A count-only name of 4 bytes plus the 2-byte value makes 6, so a file with 600 bytes left can
// back at most 100 entries.
constexpr std::uint32_t kSmallestValueEntry = 4 + 2;  // empty name record and the value

bool readCount(BinaryFile& file, std::uint32_t& count) {
    std::uint8_t bytes[4];
    if (file.read(bytes, 4) != 4) {
        return false;
    }
    // For example, the bytes 01 02 00 00 assemble to 0x0201, which is 513.
    count = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
            std::uint32_t{bytes[3]} << 24;
    return true;
}

bool writeCount(BinaryFile& file, std::uint32_t count) {
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
        static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
    return file.write(bytes, 4) == 4;
}

std::uint32_t bounded(std::uint32_t count, std::uint32_t limit) {
    return count < limit ? count : limit;
}

}  // namespace

bool writeInt32(BinaryFile& file, std::int32_t value) {
    return writeCount(file, static_cast<std::uint32_t>(value));
}

bool readInt32(BinaryFile& file, std::int32_t& value) {
    const auto old = static_cast<std::uint32_t>(value);
    // Filling the array with the old value's bytes is what lets a short read keep the high bytes.
    // Reading only AA BB into 0x11223344 gives 0x1122BBAA.
    std::uint8_t bytes[4] = {static_cast<std::uint8_t>(old), static_cast<std::uint8_t>(old >> 8),
                             static_cast<std::uint8_t>(old >> 16),
                             static_cast<std::uint8_t>(old >> 24)};
    const std::uint32_t got = file.read(bytes, 4);
    value =
        static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                  std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
    return got == 4;
}

bool writeInt16(BinaryFile& file, std::int16_t value) {
    const auto raw = static_cast<std::uint16_t>(value);
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(raw),
                                   static_cast<std::uint8_t>(raw >> 8)};
    return file.write(bytes, 2) == 2;
}

bool readInt16(BinaryFile& file, std::int16_t& value) {
    const auto old = static_cast<std::uint16_t>(value);
    // The same pre-fill as readInt32, so a 1-byte read keeps the old high byte.
    std::uint8_t bytes[2] = {static_cast<std::uint8_t>(old), static_cast<std::uint8_t>(old >> 8)};
    const std::uint32_t got = file.read(bytes, 2);
    value = static_cast<std::int16_t>(std::uint16_t{bytes[0]} | std::uint16_t{bytes[1]} << 8);
    return got == 2;
}

bool writeString(BinaryFile& file, const String& text) {
    // The count includes the terminator: "abc" goes out as count 4, its three characters and a
    // zero byte.
    if (!writeCount(file, text.length() + 1)) {
        return false;
    }
    // text() always ends in a zero byte, so the terminator goes out with the characters.
    return file.write(text.text(), text.length() + 1) == text.length() + 1;
}

bool readString(BinaryFile& file, String& text) {
    std::uint32_t count = 0;
    if (!readCount(file, count)) {
        return false;
    }
    // A count beyond the file's remaining bytes is cut down, so a damaged count near four billion
    // allocates no more than what is left.
    const std::uint32_t available = bounded(count, file.remaining());
    std::vector<char> block(available);
    const std::uint32_t got = available == 0 ? 0 : file.read(block.data(), available);
    // The text ends at its first zero byte or at the end of what could be read; an empty block
    // (a count of zero, or a count at the very end of a truncated file) is the empty string.
    const auto end = std::find(block.begin(), block.begin() + got, '\0');
    text.assign(block.data(), static_cast<std::uint32_t>(end - block.begin()));
    // Returns false whenever fewer than count bytes came in, including when the count was cut
    // down.
    return got == count;
}

bool writeStringList(BinaryFile& file, const StringList& list) {
    bool complete = writeCount(file, list.count());
    for (const String& entry : list) {
        // writeString sits on the left so it still runs after an earlier failure; the flag, not an
        // early exit, reports the failure.
        complete = writeString(file, entry) && complete;
    }
    return complete;
}

bool readStringList(BinaryFile& file, StringList& list) {
    list.clear();
    std::uint32_t count = 0;
    if (!readCount(file, count)) {
        return false;
    }
    // Each string takes at least 4 bytes, so 40 bytes left bound the count to 10 entries. A count
    // that was cut down marks the list incomplete, but the entries that fit are still read.
    const std::uint32_t entries = bounded(count, file.remaining() / kSmallestString);
    list.resize(entries);
    bool complete = entries == count;
    for (std::uint32_t i = 0; i < entries; ++i) {
        complete = readString(file, list[i]) && complete;
    }
    return complete;
}

bool writeValueTable(BinaryFile& file, const ValueTable& table) {
    bool complete = writeCount(file, table.count());
    for (const auto& entry : table.entries()) {
        complete = writeString(file, entry.name) && complete;
        complete = writeInt16(file, entry.value) && complete;
    }
    return complete;
}

bool readValueTable(BinaryFile& file, ValueTable& table) {
    table.clear();
    std::uint32_t count = 0;
    if (!readCount(file, count)) {
        return false;
    }
    const std::uint32_t entries = bounded(count, file.remaining() / kSmallestValueEntry);
    bool complete = entries == count;
    for (std::uint32_t i = 0; i < entries; ++i) {
        String name;
        // Starting from the table's default means a value read short keeps that default's bytes.
        std::int16_t value = table.defaultValue();
        complete = readString(file, name) && complete;
        complete = readInt16(file, value) && complete;
        // The entry is appended even when its reads fell short, so a truncated file still gives
        // every entry the bound allowed.
        table.append(name, value);
    }
    return complete;
}

RecordWalker::RecordWalker(BinaryFile& file) : file_(file), left_(file.remaining()) {}

bool RecordWalker::count(std::uint32_t& value) {
    // left_ is checked before reading, so the walker never reads past the bytes it counted at
    // construction.
    if (left_ < 4 || !readCount(file_, value)) {
        return false;
    }
    left_ -= 4;
    return true;
}

bool RecordWalker::skip(std::uint32_t bytes) {
    // A skip beyond the counted bytes fails without moving; a zero skip succeeds without seeking.
    if (bytes > left_) {
        return false;
    }
    if (bytes > 0) {
        file_.seek(file_.position() + bytes);
        left_ -= bytes;
    }
    return true;
}

bool RecordWalker::int32() {
    return skip(4);
}

bool RecordWalker::string() {
    std::uint32_t length = 0;
    // A string's count is its byte length, so walking it means skipping exactly that many bytes.
    return count(length) && skip(length);
}

bool RecordWalker::stringList() {
    std::uint32_t entries = 0;
    // A count the bytes left cannot hold is settled before a single entry is walked.
    if (!count(entries) || entries > left_ / kSmallestString) {
        return false;
    }
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (!string()) {
            return false;
        }
    }
    return true;
}

bool RecordWalker::valueTable() {
    std::uint32_t entries = 0;
    // The same up-front bound as stringList, at 6 bytes per entry.
    if (!count(entries) || entries > left_ / kSmallestValueEntry) {
        return false;
    }
    for (std::uint32_t i = 0; i < entries; ++i) {
        // The 2-byte skip passes over the entry's value.
        if (!string() || !skip(2)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
