/*
 * Writes and reads unsigned 16- and 32-bit numbers low byte first in std::string buffers: put
 * appends, set overwrites bytes already there, and get reads at an offset. Each 32-bit form is
 * built from two 16-bit halves, low half first.
 */
#pragma once
// Little-endian numbers in byte strings, as every file of the game stores them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tools::convert {

inline void putU16(std::string& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xff));
    bytes.push_back(static_cast<char>(value >> 8));
}

inline void putU32(std::string& bytes, std::uint32_t value) {
    putU16(bytes, static_cast<std::uint16_t>(value & 0xffff));
    putU16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// Overwrites in place and appends nothing, so the string must already hold bytes at `at` and `at +
// 1`.
inline void setU16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

inline void setU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    setU16(bytes, at, static_cast<std::uint16_t>(value & 0xffff));
    setU16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// The caller has checked that the bytes are there.
inline std::uint16_t getU16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

inline std::uint32_t getU32(const std::string& bytes, std::size_t at) {
    // Example: the bytes 01 00 02 00 give 1 | 2 << 16 = 131073.
    return getU16(bytes, at) | std::uint32_t{getU16(bytes, at + 2)} << 16;
}

}  // namespace tools::convert
