#pragma once
// Compresses a byte stream.

#include <span>

#include "install/lzss/bit_file.h"
#include "install/lzss/byte_stream.h"

namespace install::lzss {

// Encodes all of `input` into `output`, ends the stream with the end-of-stream code and reports
// every extra argument as unknown. The caller completes the last byte with CloseBitFile. The
// same input always gives the same bytes. Returns 0, or -1 when the input could not be read to
// its end (what was read is still encoded and ended properly).
int EncodeFile(ByteSource& input, BitFile& output,
               std::span<const char* const> extraArguments = {});

}  // namespace install::lzss
