#pragma once
// One thing that happens in an input script, at the frame it is due.

#include <cstdint>

namespace platform {

// Mouse button bits as the driver reports them.
inline constexpr std::uint16_t kLeftButton = 1;
inline constexpr std::uint16_t kRightButton = 2;

struct ScriptEvent {
    enum class Kind : std::uint8_t { Key, Motion, Press, Release };

    std::uint64_t frame = 0;
    Kind kind = Kind::Key;
    std::uint8_t ascii = 0;    // Key
    std::uint8_t scan = 0;     // Key
    int dx = 0;                // Motion, in mouse-driver units
    int dy = 0;                // Motion
    std::uint16_t button = 0;  // Press and Release: kLeftButton or kRightButton

    static ScriptEvent key(std::uint64_t frame, std::uint8_t ascii, std::uint8_t scan) {
        return {frame, Kind::Key, ascii, scan, 0, 0, 0};
    }
    static ScriptEvent motion(std::uint64_t frame, int dx, int dy) {
        return {frame, Kind::Motion, 0, 0, dx, dy, 0};
    }
    static ScriptEvent press(std::uint64_t frame, std::uint16_t button) {
        return {frame, Kind::Press, 0, 0, 0, 0, button};
    }
    static ScriptEvent release(std::uint64_t frame, std::uint16_t button) {
        return {frame, Kind::Release, 0, 0, 0, 0, button};
    }

    bool operator==(const ScriptEvent&) const = default;
};

}  // namespace platform
