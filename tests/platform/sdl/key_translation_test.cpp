/*
 * Tests translateKey, which turns an SDL key code and modifier mask into the ASCII byte and scan
 * code that a PC BIOS keyboard buffer would hold, or into nothing for keys the BIOS never
 * buffered. Cases are tables run through expectTranslations, which stops a case at once if no
 * translation comes back and otherwise compares both bytes. The tables cover US-layout characters
 * under shift and caps lock, control codes, keys that give zero with a scan code, and keys that
 * yield nothing.
 */
#include "platform/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::sdl {
namespace {

// One table row: the name shown in the trace, the SDL input, and the expected ASCII byte and scan
// code.
struct KeyCase {
    const char* name;
    SDL_Keycode key;
    std::uint16_t modifiers;
    std::uint8_t ascii;
    std::uint8_t scan;
};

void expectTranslations(const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bios = translateKey(c.key, c.modifiers);
        // ASSERT so that a missing value is never dereferenced below.
        ASSERT_TRUE(bios.has_value());
        // Widened to int so that failures print numbers rather than raw characters.
        EXPECT_EQ(int{bios->ascii}, int{c.ascii});
        EXPECT_EQ(int{bios->scan}, int{c.scan});
    }
}

TEST(KeyTranslation, CharactersAsAUsKeyboardTypesThem) {
    // Caps lock flips shift only for letters: caps with shift gives 'a', and caps with 1 stays
    // '1'. Shift tab gives 0 with the tab scan code 0x0F, and keypad enter gives the same 13 and
    // 0x1C as enter.
    expectTranslations({
        {"a", SDLK_a, KMOD_NONE, 'a', 0x1E},
        {"shift a", SDLK_a, KMOD_LSHIFT, 'A', 0x1E},
        {"caps a", SDLK_a, KMOD_CAPS, 'A', 0x1E},
        {"caps shift a", SDLK_a, KMOD_CAPS | KMOD_RSHIFT, 'a', 0x1E},
        {"q", SDLK_q, KMOD_NONE, 'q', 0x10},
        {"shift z", SDLK_z, KMOD_RSHIFT, 'Z', 0x2C},
        {"m", SDLK_m, KMOD_NONE, 'm', 0x32},
        {"0", SDLK_0, KMOD_NONE, '0', 0x0B},
        {"caps 1 stays a digit", SDLK_1, KMOD_CAPS, '1', 0x02},
        {"shift 1", SDLK_1, KMOD_LSHIFT, '!', 0x02},
        {"shift 2", SDLK_2, KMOD_LSHIFT, '@', 0x03},
        {"shift 6", SDLK_6, KMOD_LSHIFT, '^', 0x07},
        {"shift 9", SDLK_9, KMOD_LSHIFT, '(', 0x0A},
        {"shift -", SDLK_MINUS, KMOD_LSHIFT, '_', 0x0C},
        {"shift =", SDLK_EQUALS, KMOD_LSHIFT, '+', 0x0D},
        {"shift [", SDLK_LEFTBRACKET, KMOD_LSHIFT, '{', 0x1A},
        {"]", SDLK_RIGHTBRACKET, KMOD_NONE, ']', 0x1B},
        {"shift ;", SDLK_SEMICOLON, KMOD_LSHIFT, ':', 0x27},
        {"shift '", SDLK_QUOTE, KMOD_LSHIFT, '"', 0x28},
        {"shift `", SDLK_BACKQUOTE, KMOD_LSHIFT, '~', 0x29},
        {"shift \\", SDLK_BACKSLASH, KMOD_LSHIFT, '|', 0x2B},
        {",", SDLK_COMMA, KMOD_NONE, ',', 0x33},
        {"shift .", SDLK_PERIOD, KMOD_LSHIFT, '>', 0x34},
        {"shift /", SDLK_SLASH, KMOD_LSHIFT, '?', 0x35},
        {"space", SDLK_SPACE, KMOD_NONE, ' ', 0x39},
        {"! on a key of its own", SDLK_EXCLAIM, KMOD_NONE, '!', 0x02},
        {"enter", SDLK_RETURN, KMOD_NONE, 13, 0x1C},
        {"keypad enter", SDLK_KP_ENTER, KMOD_NUM, 13, 0x1C},
        {"esc", SDLK_ESCAPE, KMOD_NONE, 27, 0x01},
        {"backspace", SDLK_BACKSPACE, KMOD_NONE, 8, 0x0E},
        {"tab", SDLK_TAB, KMOD_NONE, 9, 0x0F},
        {"shift tab", SDLK_TAB, KMOD_LSHIFT, 0, 0x0F},
    });
}

TEST(KeyTranslation, CtrlGivesControlCodesButCtrlCIsThePlainLetter) {
    // Ctrl with a letter gives its place in the alphabet (a 1, b 2, m 13, z 26), but ctrl c, even
    // with shift, keeps the plain 'c'. Ctrl enter gives 10, ctrl backspace 0x7F, ctrl [ 0x1B, and
    // ctrl 2 gives 0.
    expectTranslations({
        {"ctrl c", SDLK_c, KMOD_LCTRL, 'c', 0x2E},
        {"right ctrl shift c", SDLK_c, KMOD_RCTRL | KMOD_LSHIFT, 'c', 0x2E},
        {"ctrl a", SDLK_a, KMOD_LCTRL, 1, 0x1E},
        {"ctrl b", SDLK_b, KMOD_RCTRL, 2, 0x30},
        {"ctrl caps z", SDLK_z, KMOD_LCTRL | KMOD_CAPS, 26, 0x2C},
        {"ctrl m", SDLK_m, KMOD_LCTRL, 13, 0x32},
        {"ctrl enter", SDLK_RETURN, KMOD_LCTRL, 10, 0x1C},
        {"ctrl backspace", SDLK_BACKSPACE, KMOD_LCTRL, 0x7F, 0x0E},
        {"ctrl [", SDLK_LEFTBRACKET, KMOD_LCTRL, 0x1B, 0x1A},
        {"ctrl \\", SDLK_BACKSLASH, KMOD_LCTRL, 0x1C, 0x2B},
        {"ctrl 2", SDLK_2, KMOD_LCTRL, 0, 0x03},
    });
}

TEST(KeyTranslation, KeysWithoutCharactersGiveZeroAndTheirScanCode) {
    // Modifiers move function keys to other scan codes: F1 0x3B becomes 0x54 with shift, F10 0x44
    // becomes 0x67 with ctrl, and alt F2 gives 0x69. The keypad gives its character only under num
    // lock without shift; otherwise it gives 0 with the arrow or edit scan code, so keypad 8
    // shares up's 0x48.
    expectTranslations({
        {"up", SDLK_UP, KMOD_NONE, 0, 0x48},
        {"down", SDLK_DOWN, KMOD_NONE, 0, 0x50},
        {"left", SDLK_LEFT, KMOD_NONE, 0, 0x4B},
        {"right", SDLK_RIGHT, KMOD_LSHIFT, 0, 0x4D},
        {"home", SDLK_HOME, KMOD_NONE, 0, 0x47},
        {"end", SDLK_END, KMOD_NONE, 0, 0x4F},
        {"page up", SDLK_PAGEUP, KMOD_NONE, 0, 0x49},
        {"page down", SDLK_PAGEDOWN, KMOD_NONE, 0, 0x51},
        {"insert", SDLK_INSERT, KMOD_NONE, 0, 0x52},
        {"delete", SDLK_DELETE, KMOD_NONE, 0, 0x53},
        {"ctrl left", SDLK_LEFT, KMOD_LCTRL, 0, 0x73},
        {"ctrl page up", SDLK_PAGEUP, KMOD_LCTRL, 0, 0x84},
        {"f1", SDLK_F1, KMOD_NONE, 0, 0x3B},
        {"f10", SDLK_F10, KMOD_NONE, 0, 0x44},
        {"shift f1", SDLK_F1, KMOD_LSHIFT, 0, 0x54},
        {"ctrl f10", SDLK_F10, KMOD_LCTRL, 0, 0x67},
        {"alt f2", SDLK_F2, KMOD_LALT, 0, 0x69},
        {"alt x", SDLK_x, KMOD_LALT, 0, 0x2D},
        {"alt 1", SDLK_1, KMOD_LALT, 0, 0x78},
        {"alt =", SDLK_EQUALS, KMOD_RALT, 0, 0x83},
        {"keypad 8 with num lock", SDLK_KP_8, KMOD_NUM, '8', 0x48},
        {"keypad 8 without num lock", SDLK_KP_8, KMOD_NONE, 0, 0x48},
        {"keypad 8 num lock shift", SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, 0, 0x48},
        {"keypad period with num lock", SDLK_KP_PERIOD, KMOD_NUM, '.', 0x53},
        {"keypad period without num lock", SDLK_KP_PERIOD, KMOD_NONE, 0, 0x53},
        {"keypad 1 ctrl", SDLK_KP_1, KMOD_LCTRL, 0, 0x75},
        {"keypad plus", SDLK_KP_PLUS, KMOD_NONE, '+', 0x4E},
        {"keypad divide", SDLK_KP_DIVIDE, KMOD_NUM, '/', 0x35},
    });
}

TEST(KeyTranslation, KeysTheBiosNeverBufferedGiveNothing) {
    // Modifiers alone, caps lock, F11 and F12, keypad 5 without num lock, the non-ASCII code 0xE4,
    // ctrl 1, alt tab and alt ; must all return no value.
    const struct {
        const char* name;
        SDL_Keycode key;
        std::uint16_t modifiers;
    } cases[] = {
        {"left shift", SDLK_LSHIFT, KMOD_LSHIFT},
        {"left ctrl", SDLK_LCTRL, KMOD_LCTRL},
        {"alt", SDLK_LALT, KMOD_LALT},
        {"caps lock", SDLK_CAPSLOCK, KMOD_NONE},
        {"f11", SDLK_F11, KMOD_NONE},
        {"f12", SDLK_F12, KMOD_NONE},
        {"keypad 5 without num lock", SDLK_KP_5, KMOD_NONE},
        {"a with umlaut", 0xE4, KMOD_NONE},
        {"ctrl 1", SDLK_1, KMOD_LCTRL},
        {"alt tab", SDLK_TAB, KMOD_LALT},
        {"alt ;", SDLK_SEMICOLON, KMOD_LALT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(translateKey(c.key, c.modifiers).has_value());
    }
}

}  // namespace
}  // namespace platform::sdl
