#pragma once
// Compressed files for installer tests, written as the simplest valid stream: every byte a
// literal (flag 1, then its 8 bits), then the end-of-stream code (flag 0, 14 zero bits), padded
// with zero bits to a whole byte.

#include <string>

namespace install {

std::string literalStream(const std::string& bytes);

}  // namespace install
