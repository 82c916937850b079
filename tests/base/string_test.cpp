/*
 * Tests String's storage and editing rules. Storage is allocated only when needed, and capacity
 * rounds up to 31, 63, 95 and so on. Assigning the empty string frees capacities above 31 but
 * keeps 31. Assigning shrinks the storage to fit, while append and erase never shrink it.
 * Operations must also work when their source aliases the string itself. Comparison is unsigned
 * and bytewise, with embedded zeros counted. A failed growth ends the process with exit code 255
 * and no output, which is checked in a child process under an address-space limit.
 */
#include "engine/base/string.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/sanitizers.h"

namespace engine {
namespace {

TEST(String, DefaultHasNoAllocationAndReadsEmpty) {
    String s;
    EXPECT_FALSE(s.allocated());
    EXPECT_EQ(s.length(), 0u);
    EXPECT_EQ(s.capacity(), 0u);
    EXPECT_STREQ(s.text(), "");
}

// Each length maps to the smallest capacity of the form 32k-1 that holds it. For example, 32 no
// longer fits 31, so it gets 63, and 64 gets 95.
TEST(String, CapacityRoundsUpToThirtyTwoKMinusOne) {
    struct Case {
        std::uint32_t length;
        std::uint32_t capacity;
    };
    for (const Case c : {Case{1, 31}, Case{31, 31}, Case{32, 63}, Case{40, 63}, Case{64, 95}}) {
        String s;
        s.assign(std::string(c.length, 'x').c_str());
        EXPECT_EQ(s.capacity(), c.capacity) << "length " << c.length;
        EXPECT_EQ(s.length(), c.length);
    }
}

TEST(String, AssigningEmptyFreesOnlyLargeAllocations) {
    String big;
    big.assign(std::string(40, 'a').c_str());
    EXPECT_EQ(big.capacity(), 63u);
    big.assign("");
    EXPECT_FALSE(big.allocated());
    EXPECT_EQ(big.capacity(), 0u);

    String small("abc");
    small.assign("");
    EXPECT_TRUE(small.allocated());  // capacity 31 is kept for the next name
    EXPECT_EQ(small.capacity(), 31u);
    EXPECT_STREQ(small.text(), "");
}

// Erasing 90 of 100 characters keeps 127. Assigning ten characters shrinks the capacity to 31, and
// appending 30 more (40 in all) grows it to 63.
TEST(String, AssignShrinksButAppendAndEraseNever) {
    String s(std::string(100, 'a').c_str());
    EXPECT_EQ(s.capacity(), 127u);
    s.erase(0, 90);
    EXPECT_EQ(s.capacity(), 127u);
    EXPECT_EQ(s.length(), 10u);
    s.assign("0123456789");
    EXPECT_EQ(s.capacity(), 31u);
    s.append(std::string(30, 'b').c_str());
    EXPECT_EQ(s.capacity(), 63u);
    EXPECT_EQ(s.length(), 40u);
}

TEST(String, SelfAssignmentAndSelfAppend) {
    String s("hello world");
    const String& same = s;  // through a reference, as self-assignment happens in real code
    s = same;
    EXPECT_EQ(s, "hello world");
    s.append(s);
    EXPECT_EQ(s, "hello worldhello world");
    // Offset 17 of the 22-character "hello worldhello world" leaves "world".
    s.assign(s, 17);
    EXPECT_EQ(s, "world");
    // Appending "orld" from inside its own buffer must read the source before any reallocation.
    s.append(s.text() + 1);  // a pointer into its own characters
    EXPECT_EQ(s, "worldorld");
}

TEST(String, EditingOperations) {
    String s("abcdef");
    s.erase(1, 2);
    EXPECT_EQ(s, "adef");
    s.erase(3, 100);  // clipped at the end
    EXPECT_EQ(s, "ade");
    s.append(3, 'z');
    EXPECT_EQ(s, "adezzz");
    String other("0123456789");
    // Offset 8 of "0123456789" has only two characters left, so 5 is clipped to "89".
    s.append(other, 8, 5);  // clipped to the source's end
    EXPECT_EQ(s, "adezzz89");
    s.assign("xy\0z", 4);
    EXPECT_EQ(s.length(), 4u);
    EXPECT_EQ(s.view(), std::string_view("xy\0z", 4));
}

TEST(String, ComparisonIsUnsignedBytewiseThenShorterFirst) {
    EXPECT_EQ(String("abc").compare("abc"), 0);
    EXPECT_LT(String("ab").compare("abc"), 0);
    EXPECT_GT(String("abd").compare("abc"), 0);
    EXPECT_GT(String("\xe9").compare("z"), 0);  // bytes above 127 sort after ASCII
    EXPECT_NE(String("Hall"), String("hall"));
    EXPECT_EQ(String(), String(""));
    // The strings differ only after an embedded zero, and that case must give exactly -1.
    EXPECT_EQ(String("a\0b", 3).compare(String("a\0c", 3)), -1);
}

TEST(String, GrowthFailureEndsWithExitCode255AndNoMessage) {
    if (testing_support::builtWithSanitizers()) {
        GTEST_SKIP() << "the sanitizers' allocator cannot run under an address-space limit";
    }
    const auto result = testing_support::runInChild([] {
        String s("start");
        // 256 << 20 is a 256 MiB address-space cap, set only in the child.
        const rlim_t limit = 256u << 20;
        const rlimit cap{limit, limit};
        setrlimit(RLIMIT_AS, &cap);
        s.append(1u << 30, 'x');  // 1 GiB cannot fit under a 256 MiB limit
        std::printf("survived\n");
    });
    // An empty output means neither the printf nor any error message ran before the exit.
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_EQ(result.output, "");
}

}  // namespace
}  // namespace engine
