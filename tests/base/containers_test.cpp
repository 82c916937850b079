#include <gtest/gtest.h>

#include <string>

#include "engine/base/name_table.h"
#include "engine/base/string_list.h"

namespace engine {
namespace {

TEST(NameTable, FindOnEmptyTableGivesDefaultAndAddsNothing) {
    ValueTable table;
    EXPECT_EQ(table.find("globalx"), 0);
    EXPECT_EQ(table.count(), 0u);
    table.lookupOrAppend("globalx");
    ASSERT_EQ(table.count(), 1u);
    EXPECT_EQ(table.entries()[0].name, "globalx");
    EXPECT_EQ(table.entries()[0].value, 0);
}

TEST(NameTable, KeepsInsertionOrderAndMatchesCaseExactly) {
    NameTable<int> table(-1);
    table.lookupOrAppend("door") = 3;
    table.lookupOrAppend("Door") = 4;
    table.lookupOrAppend("clock") = 5;
    table.lookupOrAppend("door") = 6;  // found again, not appended

    ASSERT_EQ(table.count(), 3u);
    EXPECT_EQ(table.entries()[0].name, "door");
    EXPECT_EQ(table.entries()[1].name, "Door");
    EXPECT_EQ(table.entries()[2].name, "clock");
    EXPECT_EQ(table.find("door"), 6);
    EXPECT_EQ(table.find("Door"), 4);
    EXPECT_EQ(table.find("DOOR"), -1);  // the table's own default
}

TEST(NameTable, FirstOfDuplicateNamesWins) {
    ValueTable table;
    table.append("x", 1);  // as when a table is read from a file that repeats a name
    table.append("x", 2);
    EXPECT_EQ(table.find("x"), 1);
    table.lookupOrAppend("x") = 9;
    ASSERT_EQ(table.count(), 2u);
    EXPECT_EQ(table.entries()[0].value, 9);
    EXPECT_EQ(table.entries()[1].value, 2);
}

TEST(NameTable, LookupsFollowEveryChangeOfTheTable) {
    NameTable<int> table(-1);
    for (int i = 0; i < 5000; ++i) {
        table.lookupOrAppend(("n" + std::to_string(i)).c_str()) = i;
    }
    // Exact bytes: other capitals, a prefix, a longer name and one with a zero byte are others.
    table.lookupOrAppend(String("n1\0x", 4)) = -7;
    EXPECT_EQ(table.find("N1"), -1);
    EXPECT_EQ(table.find("n"), -1);
    EXPECT_EQ(table.find("n10000"), -1);
    EXPECT_EQ(table.find("n1"), 1);
    EXPECT_EQ(table.find(String("n1\0x", 4)), -7);
    EXPECT_EQ(table.find(""), -1);
    table.lookupOrAppend("") = 8;
    EXPECT_EQ(table.find(""), 8);
    ASSERT_EQ(table.count(), 5002u);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(table.entries()[i].name, String(("n" + std::to_string(i)).c_str()));
        ASSERT_EQ(table.find(table.entries()[i].name), i);
    }

    // A copy has its own entries and finds them; the original is untouched by it.
    NameTable<int> copy = table;
    copy.lookupOrAppend("n7") = 70;
    copy.lookupOrAppend("extra") = 1;
    EXPECT_EQ(copy.find("n7"), 70);
    EXPECT_EQ(table.find("n7"), 7);
    EXPECT_EQ(table.find("extra"), -1);

    // Cleared, the table forgets its names; added again they come in their new order.
    table.clear();
    EXPECT_EQ(table.find("n1"), -1);
    table.lookupOrAppend("n1") = 5;
    table.lookupOrAppend("n0") = 6;
    ASSERT_EQ(table.count(), 2u);
    EXPECT_EQ(table.entries()[0].name, "n1");
    EXPECT_EQ(table.find("n0"), 6);
}

TEST(NameTable, DecrementPositiveCountsTimersDown) {
    ValueTable timers;
    timers.lookupOrAppend("a") = 1;
    timers.lookupOrAppend("b") = 0;
    timers.lookupOrAppend("c") = -5;
    timers.lookupOrAppend("d") = 3;
    timers.decrementPositive();
    EXPECT_EQ(timers.find("a"), 0);
    EXPECT_EQ(timers.find("b"), 0);
    EXPECT_EQ(timers.find("c"), -5);
    EXPECT_EQ(timers.find("d"), 2);
}

TEST(StringList, ResizeEraseAppend) {
    StringList list;
    list.append("a");
    list.append("b", 2);
    list.resize(5, "fill");
    ASSERT_EQ(list.count(), 5u);
    EXPECT_EQ(list[1], "b");
    EXPECT_EQ(list[4], "fill");
    list.erase(1, 2);
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(list[0], "a");
    EXPECT_EQ(list[1], "fill");
    list.erase(2, 10);  // clipped at the end
    EXPECT_EQ(list.count(), 2u);
    list.resize(3);
    EXPECT_EQ(list[2], "");
}

}  // namespace
}  // namespace engine
