#pragma once
// Compressed files for installer tests, written as the simplest valid stream: every byte a
// literal (flag 1, then its 8 bits), then the end-of-stream code (flag 0, 14 zero bits), padded
// with zero bits to a whole byte.

#include <cstdint>
#include <string>

namespace install {

std::string literalStream(const std::string& bytes);
// One match of `length` bytes (3 to 18) from window position `position`, then the end code: a
// stream that writes nothing of its own before it copies.
std::string matchStream(std::uint32_t position, int length);

}  // namespace install
