#pragma once
// The length-prefixed records that saved games are made of. All integers are little-endian.
//
// Readers never trust a count further than the file can back it: a count from a damaged file is
// cut to what the bytes left could hold, so nothing is allocated or read beyond the file. Each
// reader returns false when the file ended before the record did; a 4-byte count it could not
// read whole leaves its target as it was.

#include <cstdint>

#include "engine/base/binary_file.h"
#include "engine/base/name_table.h"
#include "engine/base/string.h"
#include "engine/base/string_list.h"

namespace engine {

bool writeInt32(BinaryFile& file, std::int32_t value);
// A short read replaces only the low bytes it got, as a raw read into the variable would.
bool readInt32(BinaryFile& file, std::int32_t& value);
bool writeInt16(BinaryFile& file, std::int16_t value);
bool readInt16(BinaryFile& file, std::int16_t& value);

// Count n = length + 1, then the characters and one zero byte.
bool writeString(BinaryFile& file, const String& text);
// Count n, then n bytes; the string gets the characters before the first zero among them.
bool readString(BinaryFile& file, String& text);

// Entry count, then each entry as a string.
bool writeStringList(BinaryFile& file, const StringList& list);
bool readStringList(BinaryFile& file, StringList& list);

// Entry count, then per entry in table order its name as a string and its 2-byte value.
bool writeValueTable(BinaryFile& file, const ValueTable& table);
bool readValueTable(BinaryFile& file, ValueTable& table);

// Walks records without keeping them, to learn whether a file holds them whole before anything
// is allocated for them: a damaged file whose counts the readers could only cut down would
// otherwise cost memory in proportion to its length before it shows it is incomplete. Each
// call answers whether the record was there whole; after a false the walker is spent.
class RecordWalker {
  public:
    explicit RecordWalker(BinaryFile& file);

    bool int32();
    bool string();
    bool stringList();
    bool valueTable();

  private:
    bool count(std::uint32_t& value);
    bool skip(std::uint32_t bytes);

    BinaryFile& file_;
    std::uint32_t left_;  // bytes between the reader and the end of the file
};

}  // namespace engine
