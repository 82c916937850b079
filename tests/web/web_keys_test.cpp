// The page's keys as BIOS keys: what the page names a key by (the character it types, and its
// place) against what the game would have read from the BIOS.
#include <gtest/gtest.h>

#include "platform/web/web_keys.h"

namespace {

using platform::web::BiosKey;
using platform::web::PageKey;
using platform::web::translatePageKey;

// One table row: a label streamed out when the row fails, the page's key event, and the BIOS key
// expected from it, where std::nullopt means the translation must yield no key at all. The unnamed
// flags after the two strings follow PageKey's own member order.
struct Case {
    const char* what;
    PageKey key;
    std::optional<BiosKey> expected;
};

// The rows pin down choices a change to translatePageKey could quietly undo. The typed character,
// not the place, picks the scan code: "q" at KeyA expects a different code from "a" at KeyA. Two
// places, Enter and NumpadEnter, give one key. Ctrl with "c" keeps a plain 'c', while Ctrl with
// "x" gives a control character. F11, F12, a lone modifier, keypad 5 without Num Lock and a
// character outside US ASCII give nothing.
TEST(WebKeys, TranslatesAsTheBiosWould) {
    const Case cases[] = {
        {"letter", {"a", "KeyA"}, BiosKey{'a', 0x1E}},
        {"shifted letter", {"A", "KeyA", true}, BiosKey{'A', 0x1E}},
        {"a layout's own letter place", {"q", "KeyA"}, BiosKey{'q', 0x10}},
        {"shifted digit", {"!", "Digit1", true}, BiosKey{'!', 0x02}},
        {"space", {" ", "Space"}, BiosKey{' ', 0x39}},
        {"Enter", {"Enter", "Enter"}, BiosKey{0x0D, 0x1C}},
        {"keypad Enter", {"Enter", "NumpadEnter"}, BiosKey{0x0D, 0x1C}},
        {"Esc", {"Escape", "Escape"}, BiosKey{0x1B, 0x01}},
        {"Backspace", {"Backspace", "Backspace"}, BiosKey{0x08, 0x0E}},
        {"Shift+Tab", {"Tab", "Tab", true}, BiosKey{0, 0x0F}},
        {"F1", {"F1", "F1"}, BiosKey{0, 0x3B}},
        {"Shift+F10", {"F10", "F10", true}, BiosKey{0, 0x5D}},
        {"Alt+F1", {"F1", "F1", false, false, true}, BiosKey{0, 0x68}},
        {"F11 is the browser's", {"F11", "F11"}, std::nullopt},
        {"F12 is the browser's", {"F12", "F12"}, std::nullopt},
        {"arrow", {"ArrowLeft", "ArrowLeft"}, BiosKey{0, 0x4B}},
        {"Ctrl+arrow", {"ArrowLeft", "ArrowLeft", false, true}, BiosKey{0, 0x73}},
        {"keypad digit with Num Lock",
         {"7", "Numpad7", false, false, false, true},
         BiosKey{'7', 0x47}},
        {"keypad without Num Lock", {"Home", "Numpad7"}, BiosKey{0, 0x47}},
        {"keypad 5 without Num Lock", {"Clear", "Numpad5"}, std::nullopt},
        {"keypad operator", {"+", "NumpadAdd"}, BiosKey{'+', 0x4E}},
        {"Ctrl+letter", {"x", "KeyX", false, true}, BiosKey{0x18, 0x2D}},
        {"Ctrl+C is a plain c", {"c", "KeyC", false, true}, BiosKey{'c', 0x2E}},
        {"Alt+letter", {"x", "KeyX", false, false, true}, BiosKey{0, 0x2D}},
        {"Alt+letter naming no character",
         {"\xE2\x89\x88", "KeyX", false, false, true},
         BiosKey{0, 0x2D}},
        {"Alt+digit", {"1", "Digit1", false, false, true}, BiosKey{0, 0x78}},
        {"Ctrl+[", {"[", "BracketLeft", false, true}, BiosKey{0x1B, 0x1A}},
        {"a character outside US ASCII", {"\xC3\xA9", "Digit2"}, std::nullopt},
        {"a modifier alone", {"Shift", "ShiftLeft", true}, std::nullopt},
    };
    for (const Case& c : cases) {
        // EXPECT_EQ rather than ASSERT_EQ, so every row is checked even after one fails. The
        // streamed label names the failing row. Comparing an optional with an optional needs
        // BiosKey to be equality-comparable.
        EXPECT_EQ(translatePageKey(c.key), c.expected) << c.what;
    }
}

}  // namespace
