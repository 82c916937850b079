#pragma once
// A file read or written as a stream of bits, most significant bit of each byte first. Bits are
// kept in a 64-bit rack and moved to and from the file through a buffer, so that a reader can
// take a whole token's bits at once instead of one call per bit.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/dos/file_system.h"

namespace install::lzss {

struct BitFile {
    static constexpr std::uint32_t kBufferSize = 16384;
    // A refill stops once the rack holds this many bits (or the file has no more): enough for
    // the longest token, and the most that still leaves room for a whole byte in 64 bits.
    static constexpr int kRefilledBits = 57;

    explicit BitFile(platform::dos::Handle file, bool output) : handle(file), forOutput(output) {}
    // A file that was never closed properly still gets its whole bytes written, quietly.
    ~BitFile();
    BitFile(const BitFile&) = delete;
    BitFile& operator=(const BitFile&) = delete;

    // Input: shifts whole bytes into the rack until it holds at least kRefilledBits bits or the
    // file has none left.
    void refill();
    // Output: writes the buffered bytes; false when the file took fewer.
    bool flushBuffer();

    platform::dos::Handle handle;
    bool forOutput;
    // The low `rackBits` bits of `rack` are the bits read and not yet taken (input), or given
    // and not yet in a whole byte (output); the oldest is the highest.
    std::uint64_t rack = 0;
    int rackBits = 0;
    std::array<std::uint8_t, kBufferSize> buffer{};
    std::uint32_t bufferNext = 0;  // input: next unread byte; output: bytes buffered
    std::uint32_t bufferEnd = 0;   // input: bytes in the buffer
    bool endOfFile = false;        // input: the file has given its last byte

  private:
    bool fillBuffer();
};

// Both open through the DOS file layer ("rb": an existing file; "wb": created or emptied) and
// return nothing when the file cannot be opened.
std::unique_ptr<BitFile> OpenBitFileForInput(std::string_view name);
std::unique_ptr<BitFile> OpenBitFileForOutput(std::string_view name);

void CloseBitFileForInput(std::unique_ptr<BitFile> bitFile);
// Completes the last byte with 0 bits and writes everything still held. A write the file does
// not take stops the program with a fatal error.
void CloseBitFile(std::unique_ptr<BitFile> bitFile);

// `count` is 1 to 32; the low `count` bits of `value` are written, most significant first.
void OutputBit(BitFile& bitFile, int bit);
void OutputBitField(BitFile& bitFile, std::uint32_t value, int count);

// Reading past the end of the file stops the program with a fatal error.
int InputBit(BitFile& bitFile);
std::uint32_t InputBitField(BitFile& bitFile, int count);

// The bit reader's one message for a stream that ends too early, shared with the decoder.
[[noreturn]] void inputBitFailed();

}  // namespace install::lzss
