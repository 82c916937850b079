#pragma once
// The compressed format's fixed quantities. Encoder and decoder must agree on every one of them:
// a stream carries no header that could say otherwise.

#include <cstdint>

namespace install::lzss {

inline constexpr int kPositionBits = 14;
inline constexpr int kLengthBits = 4;
inline constexpr std::uint32_t kWindowSize = 1u << kPositionBits;  // 16384
inline constexpr std::uint32_t kWindowMask = kWindowSize - 1;

// A match of up to two bytes costs more bits than sending them as literals.
inline constexpr int kBreakEven = 2;
inline constexpr int kShortestMatch = kBreakEven + 1;                          // length field 0
inline constexpr int kLongestMatch = kShortestMatch + (1 << kLengthBits) - 1;  // 18, field 15

// Position 0 is never a match source: a match naming it is the end-of-stream code.
inline constexpr std::uint32_t kEndOfStream = 0;
inline constexpr std::uint32_t kFirstPosition = 1;

// Token sizes in bits, flag included.
inline constexpr int kLiteralBits = 1 + 8;
inline constexpr int kMatchBits = 1 + kPositionBits + kLengthBits;
inline constexpr int kEndBits = 1 + kPositionBits;

}  // namespace install::lzss
