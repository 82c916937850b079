/*
 * Tests the saved-game record layout and its readers through the DOS file layer on the fixture's
 * drive C:. Going by the expected bytes, a string is a little-endian 32-bit count that includes a
 * terminating zero, then the characters and that zero. Lists and tables are a 32-bit count
 * followed by their elements, and a table entry is a string followed by a two-byte little-endian
 * value. Writers are run by the `written` helper, which returns the host file's bytes. Readers
 * return false on short or damaged input but keep whatever they managed to read, and they never
 * move past the end of the file.
 */
#include "engine/base/binary_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/base/drive_c_fixture.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Saved games go through the DOS file layer, on a drive C: of their own.
class BinaryRecord : public DriveCTest {
  protected:
    // The inner braces end the BinaryFile's lifetime, so its destructor closes the file before
    // `dir_.read` looks at the bytes on the host side.
    std::string written(const std::function<void(BinaryFile&)>& writer) {
        {
            BinaryFile file("C:\\REC.SAV", BinaryFile::Mode::write);
            writer(file);
        }
        return dir_.read("REC.SAV");
    }
};

TEST_F(BinaryRecord, StringLayoutIsCountThenCharactersAndZero) {
    // An empty String still writes a count of 1: just the zero. "hall" gives a count of 5, four
    // characters plus the zero.
    EXPECT_EQ(written([](BinaryFile& f) { writeString(f, String()); }), "\x01\0\0\0\0"s);
    EXPECT_EQ(written([](BinaryFile& f) { writeString(f, "hall"); }), "\x05\0\0\0hall\0"s);
}

TEST_F(BinaryRecord, ListAndTableLayouts) {
    StringList list;
    list.append("ab");
    list.append("");
    EXPECT_EQ(written([&](BinaryFile& f) { writeStringList(f, list); }),
              "\x02\0\0\0"
              "\x03\0\0\0ab\0"
              "\x01\0\0\0\0"s);

    // Table values take two bytes: -2 becomes fe ff and 0x1234 becomes 34 12. By contrast,
    // `writeInt32` of -2 on the last line writes four bytes.
    ValueTable table;
    table.lookupOrAppend("globalx") = -2;
    table.lookupOrAppend("n") = 0x1234;
    EXPECT_EQ(written([&](BinaryFile& f) { writeValueTable(f, table); }),
              "\x02\0\0\0"
              "\x08\0\0\0globalx\0\xfe\xff"
              "\x02\0\0\0n\0\x34\x12"s);
    EXPECT_EQ(written([](BinaryFile& f) { writeInt32(f, -2); }), "\xfe\xff\xff\xff"s);
}

TEST_F(BinaryRecord, RecordsReadBackInOrder) {
    StringList inventory;
    inventory.append("key");
    inventory.append("Key");
    ValueTable variables;
    variables.lookupOrAppend("globala") = 7;
    variables.lookupOrAppend("globalb") = -32768;
    written([&](BinaryFile& f) {
        writeString(f, "str");
        writeValueTable(f, variables);
        writeStringList(f, inventory);
        writeInt32(f, 1);
    });

    // The lower-case name with a forward slash must reach the same file that was written as
    // C:\REC.SAV.
    BinaryFile file("c:/rec.sav");
    String position("old");
    // The stale entry and the "old" position check that readers replace their targets rather than
    // add to them. The count of 2 below shows that "stale" is gone.
    ValueTable readVariables;
    readVariables.lookupOrAppend("stale") = 1;
    StringList readInventory;
    std::int32_t holding = 0;
    EXPECT_TRUE(readString(file, position));
    EXPECT_TRUE(readValueTable(file, readVariables));
    EXPECT_TRUE(readStringList(file, readInventory));
    EXPECT_TRUE(readInt32(file, holding));
    EXPECT_EQ(position, "str");
    ASSERT_EQ(readVariables.count(), 2u);
    EXPECT_EQ(readVariables.entries()[0].name, "globala");
    EXPECT_EQ(readVariables.find("globalb"), -32768);
    ASSERT_EQ(readInventory.count(), 2u);
    EXPECT_EQ(readInventory[1], "Key");
    EXPECT_EQ(holding, 1);
    // Nothing left over means each reader consumed exactly what its writer wrote, in the same
    // order. -32768 also survives the two-byte value field.
    EXPECT_EQ(file.remaining(), 0u);
}

TEST_F(BinaryRecord, StoredZeroEndsTheStringAndMissingZeroIsTolerated) {
    // The first count of 5 covers "ab\0cd", and the text stops at the stored zero. The next read
    // still starts at the second count, so the whole block was consumed.
    dir_.write("Z.SAV",
               "\x05\0\0\0ab\0cd"
               "\x03\0\0\0xyz"s);
    BinaryFile file("C:\\Z.SAV");
    String text;
    EXPECT_TRUE(readString(file, text));
    EXPECT_EQ(text, "ab");
    EXPECT_TRUE(readString(file, text));  // a block without a zero ends at its last byte
    EXPECT_EQ(text, "xyz");
}

TEST_F(BinaryRecord, EmptyBlocksReadAsTheEmptyString) {
    struct Case {
        const char* what;
        std::string bytes;
        bool complete;
    };
    // A count of 7 with no bytes after it fails, yet the target is still emptied instead of
    // keeping "previous".
    const Case cases[] = {
        {"count of zero", "\0\0\0\0"s, true},
        {"count at the very end of a truncated saved game", "\x07\0\0\0"s, false},
        {"count of zero before more records", "\0\0\0\0\x02\0\0\0a\0"s, true},
    };
    for (const Case& c : cases) {
        dir_.write("E.SAV", c.bytes);
        BinaryFile file("C:\\E.SAV");
        String text("previous");
        EXPECT_EQ(readString(file, text), c.complete) << c.what;
        EXPECT_EQ(text, "") << c.what;
    }
}

// Each case has a count far larger than the file. The reader must stop at end of file, report
// false, keep the elements it did read, and leave nothing behind (remaining 0).
TEST_F(BinaryRecord, DamagedCountsNeverReachBeyondTheFile) {
    struct Case {
        const char* what;
        std::string bytes;
        std::function<void(BinaryFile&)> readAndCheck;
    };
    const Case cases[] = {
        {"string count of 4 GiB",
         "\xff\xff\xff\xff"
         "abc"s,
         [](BinaryFile& f) {
             String text;
             EXPECT_FALSE(readString(f, text));
             EXPECT_EQ(text, "abc");
         }},
        {"list of a billion strings",
         "\x00\xca\x9a\x3b"
         "\x02\0\0\0a\0"s,
         [](BinaryFile& f) {
             StringList list;
             EXPECT_FALSE(readStringList(f, list));
             ASSERT_EQ(list.count(), 1u);
             EXPECT_EQ(list[0], "a");
         }},
        {"table of a billion entries",
         "\x00\xca\x9a\x3b"
         "\x02\0\0\0a\0\x01\x00"s,
         [](BinaryFile& f) {
             ValueTable table;
             EXPECT_FALSE(readValueTable(f, table));
             ASSERT_EQ(table.count(), 1u);
             EXPECT_EQ(table.find("a"), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_.write("BAD.SAV", c.bytes);
        BinaryFile file("C:\\BAD.SAV");
        c.readAndCheck(file);
        EXPECT_EQ(file.remaining(), 0u);
    }
}

// A missing directory still leaves the file open but not valid. Both reads then fail without
// touching their targets, and only `close` clears `isOpen`.
TEST_F(BinaryRecord, MissingFileReadsAsEmptyAndLeavesTargets) {
    BinaryFile file("C:\\NOWHERE\\GAME1.SAV");
    EXPECT_TRUE(file.isOpen());  // a failed open is not reported
    EXPECT_FALSE(file.valid());
    String text("kept");
    std::int32_t value = 42;
    EXPECT_FALSE(readString(file, text));
    EXPECT_FALSE(readInt32(file, value));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(value, 42);
    file.close();
    EXPECT_FALSE(file.isOpen());
}

// Only two bytes exist. They replace the low two bytes of 0x7f000000 in little-endian order (01
// then 02), giving 0x7f000201 while the top bytes stay as they were.
TEST_F(BinaryRecord, ShortIntegerReadReplacesOnlyTheBytesItGot) {
    dir_.write("S.SAV", "\x01\x02"s);
    BinaryFile file("C:\\S.SAV");
    std::int32_t value = 0x7f000000;
    EXPECT_FALSE(readInt32(file, value));
    EXPECT_EQ(value, 0x7f000201);
}

}  // namespace
}  // namespace engine
