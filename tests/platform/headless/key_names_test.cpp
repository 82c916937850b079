#include "platform/headless/key_names.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace platform {
namespace {

TEST(KeyNames, KnownNamesGiveTheBiosCodes) {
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

}  // namespace
}  // namespace platform
