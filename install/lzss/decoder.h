#pragma once
// Expands a compressed stream.

#include <span>

#include "install/lzss/bit_file.h"
#include "install/lzss/byte_stream.h"

namespace install::lzss {

// Decodes tokens from `input` into `output` up to the end-of-stream code, then reports every
// extra argument as unknown. Returns 0, or -1 when some output could not be written (decoding
// still goes on to the end code). A stream that ends before its end code stops the program with
// "Fatal error in InputBit!".
int DecodeFile(BitFile& input, ByteSink& output, std::span<const char* const> extraArguments = {});

}  // namespace install::lzss
