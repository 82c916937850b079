#include <gtest/gtest.h>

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
    table.resize(2);  // as when a table is read from a file that repeats a name
    table.entries()[0] = {"x", 1};
    table.entries()[1] = {"x", 2};
    EXPECT_EQ(table.find("x"), 1);
    table.lookupOrAppend("x") = 9;
    EXPECT_EQ(table.entries()[0].value, 9);
    EXPECT_EQ(table.entries()[1].value, 2);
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
