#pragma once
// The names an input script gives keys, and the (ASCII code, scan code) pair the BIOS keyboard
// buffer holds for each on a US keyboard.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct KeyCode {
    std::uint8_t ascii = 0;
    std::uint8_t scan = 0;
    bool operator==(const KeyCode&) const = default;
};

// A single printable character is that character (upper-case letters and shifted punctuation
// keep the scan code of their key); otherwise one of esc, enter, space, tab, backspace, up, down,
// left, right, f1..f10, ctrl+LETTER or code:ASCII:SCAN, ignoring letter case. Nothing for a name
// it does not know.
std::optional<KeyCode> keyFromName(std::string_view name);

// The name an input script gives `key`: the shortest of the names above that keyFromName reads
// back as exactly this pair, and code:ASCII:SCAN for any other pair.
std::string keyName(KeyCode key);

}  // namespace platform
