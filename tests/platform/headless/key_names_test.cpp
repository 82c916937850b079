/*
 * Checks keyFromName and keyName, which turn the key names used in input scripts into pairs of
 * ASCII and scan code and back again. Named keys match in any case, while letters keep their case
 * in the ASCII code. ctrl+ followed by a letter gives a control code, except ctrl+c, which gives
 * the plain letter. code:A:S names any pair, in decimal or hexadecimal. The round-trip test walks
 * all 65536 pairs, so any change to naming has to keep every pair readable.
 */
#include "platform/headless/key_names.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace platform {
namespace {

TEST(KeyNames, KnownNamesGiveTheBiosCodes) {
    // An ASCII code of zero with a scan code is how the arrow and function keys are given here.
    const std::pair<std::string_view, KeyCode> cases[] = {
        {"a", {'a', 0x1E}},         {"A", {'A', 0x1E}},
        {"q", {'q', 0x10}},         {"m", {'m', 0x32}},
        {"z", {'z', 0x2C}},         {"1", {'1', 0x02}},
        {"0", {'0', 0x0B}},         {"!", {'!', 0x02}},
        {"=", {'=', 0x0D}},         {"'", {'\'', 0x28}},
        {"\\", {'\\', 0x2B}},       {"/", {'/', 0x35}},
        {"?", {'?', 0x35}},         {"esc", {27, 0x01}},
        {"ESC", {27, 0x01}},        {"Enter", {13, 0x1C}},
        {"space", {32, 0x39}},      {"tab", {9, 0x0F}},
        {"backspace", {8, 0x0E}},   {"up", {0, 0x48}},
        {"down", {0, 0x50}},        {"left", {0, 0x4B}},
        {"Right", {0, 0x4D}},       {"f1", {0, 0x3B}},
        {"f5", {0, 0x3F}},          {"F10", {0, 0x44}},
        {"ctrl+c", {'c', 0x2E}},  // turned into the plain letter by the game's keyboard hook
        {"Ctrl+C", {'c', 0x2E}},    {"ctrl+a", {1, 0x1E}},
        {"ctrl+Z", {26, 0x2C}},     {"code:65:0x1e", {65, 0x1E}},
        {"CODE:0:0X3B", {0, 0x3B}}, {"code:0xff:255", {255, 255}},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        const auto key = keyFromName(name);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->ascii, expected.ascii);
        EXPECT_EQ(key->scan, expected.scan);
    }
}

TEST(KeyNames, UnknownNamesGiveNothing) {
    // Rejected names include control and non-ASCII bytes, function keys outside 1 to 10 or written
    // with a leading zero, ctrl+ with anything but one letter, and code: forms that do not have
    // exactly two numbers, each from 0 to 255.
    const std::string_view cases[] = {
        "",      " ",          "\x01",       "\xe9",       "escape",    "f0",       "f11",
        "f01",   "f0x1",       "ctrl+",      "ctrl+1",     "ctrl+ab",   "ctrlc",    "code:1",
        "code:", "code:1:2:3", "code:256:1", "code:1:256", "code:-1:2", "code:x:1", "code:1:",
    };
    for (const std::string_view name : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(keyFromName(name).has_value());
    }
}

TEST(KeyNames, EveryPairIsNamedSoThatItReadsBackTheSame) {
    // A recording names every key the game received: a name that read back as another pair, or
    // not at all, would make its replay differ.
    for (int ascii = 0; ascii < 256; ++ascii) {
        for (int scan = 0; scan < 256; ++scan) {
            const KeyCode key{static_cast<std::uint8_t>(ascii), static_cast<std::uint8_t>(scan)};
            const std::string name = keyName(key);
            ASSERT_EQ(keyFromName(name), key) << name;
            // A name must hold no blank, tab or '#', because the script reader splits on blanks
            // and takes '#' as the start of a comment.
            ASSERT_EQ(name.find_first_of(" \t#"), std::string::npos) << name;
        }
    }
}

TEST(KeyNames, KeysATypistMakesGetTheirReadableNames) {
    // A pair gets a readable name only when that name reads back as the very same pair. Otherwise
    // it falls back to code:A:S in decimal: '#' would start a comment, and 'a' with a scan code
    // other than its own would read back as 0x1E. ('c', 0x2E) is named plain "c" because that name
    // reads back the same.
    const std::pair<KeyCode, std::string_view> cases[] = {
        {{'a', 0x1E}, "a"},       {{'A', 0x1E}, "A"},         {{'?', 0x35}, "?"},
        {{27, 0x01}, "esc"},      {{13, 0x1C}, "enter"},      {{32, 0x39}, "space"},
        {{0, 0x48}, "up"},        {{0, 0x44}, "f10"},         {{1, 0x1E}, "ctrl+a"},
        {{'c', 0x2E}, "c"},       {{'#', 0x04}, "code:35:4"}, {{'a', 0x1F}, "code:97:31"},
        {{0, 0x57}, "code:0:87"},
    };
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(keyName(key), expected);
    }
}

}  // namespace
}  // namespace platform
