#pragma once
// Script text to the stored form the engine reads, and back, byte for byte.

#include <string>

namespace rcs {

// Reads `input`, scrambles (encode) or unscrambles (decode) every byte and writes `output`.
// Refuses, unless `force` is set, input that is plainly already in the target form: encoding a
// stored script or decoding a plain-text one. False with `error` set on failure.
bool encodeFile(const std::string& input, const std::string& output, bool force,
                std::string& error);
bool decodeFile(const std::string& input, const std::string& output, bool force,
                std::string& error);

}  // namespace rcs
