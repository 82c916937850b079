#pragma once
// Expands a compressed stream.

#include <array>
#include <cstdint>
#include <span>

#include "install/lzss/bit_file.h"
#include "install/lzss/byte_stream.h"
#include "install/lzss/format.h"

namespace install::lzss {

// The decoder's window, zero-filled at the start of a run and handed from one file to the next
// within it: each file writes from position 1 again, over what the files before it left. Streams
// from our encoder only copy bytes they wrote themselves and decode the same either way; a stream
// made elsewhere may copy bytes the file before it left behind.
struct DecoderWindow {
    std::array<std::uint8_t, kWindowSize> bytes{};
};

// Decodes tokens from `input` into `output` up to the end-of-stream code, then reports every
// extra argument as unknown. Returns 0, or -1 when some output could not be written (decoding
// still goes on to the end code). A stream that ends before its end code stops the program with
// "Fatal error in InputBit!".
int DecodeFile(BitFile& input, ByteSink& output, DecoderWindow& window,
               std::span<const char* const> extraArguments = {});
// A run of one file: the window starts zero-filled.
int DecodeFile(BitFile& input, ByteSink& output, std::span<const char* const> extraArguments = {});

}  // namespace install::lzss
