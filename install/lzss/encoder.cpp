/*
 * Compresses a byte stream into LZSS tokens written bit by bit. InputBytes pulls the input into a
 * fresh EncoderWindow, kept up to 18 bytes ahead of the current position. MatchTree indexes each
 * position by its next 18 bytes and, as each one is inserted, reports the longest earlier match.
 * Each step sends a literal or a position-length pair, then slides forward over the bytes it
 * covered, taking out of the tree the position about to be overwritten before the new byte lands
 * there.
 */
#include "install/lzss/encoder.h"

#include <array>
#include <cstdint>
#include <memory>

#include "install/lzss/format.h"
#include "install/lzss/match_tree.h"
#include "install/lzss/messages.h"

namespace install::lzss {

namespace {

// Input read in large pieces, handed out a byte at a time.
class InputBytes {
  public:
    explicit InputBytes(ByteSource& source) : source_(source) {}

    // False at the end of the input.
    bool next(std::uint8_t& byte) {
        // When the buffer is used up, one read refills it; a read of zero bytes marks the input
        // exhausted, so the source is not asked again.
        if (next_ == end_) {
            if (exhausted_) {
                return false;
            }
            end_ = source_.read(buffer_.data(), static_cast<std::uint32_t>(buffer_.size()));
            next_ = 0;
            if (end_ == 0) {
                exhausted_ = true;
                return false;
            }
        }
        byte = buffer_[next_++];
        return true;
    }

  private:
    ByteSource& source_;
    std::array<std::uint8_t, 65536> buffer_;
    std::uint32_t next_ = 0;
    std::uint32_t end_ = 0;
    bool exhausted_ = false;
};

// Everything one encoding needs, fresh for each file: bytes compared past the end of a short
// input are then always zeros, never the rest of an earlier file, so the output depends on the
// input alone.
struct EncoderState {
    explicit EncoderState(ByteSource& source) : input(source), tree(window) {}

    InputBytes input;
    EncoderWindow window;
    MatchTree tree;
};

std::uint32_t wrapped(std::uint32_t position) {
    return position & kWindowMask;
}

}  // namespace

int EncodeFile(ByteSource& source, BitFile& output, std::span<const char* const> extraArguments) {
    const auto state = std::make_unique<EncoderState>(source);
    EncoderWindow& window = state->window;
    MatchTree& tree = state->tree;

    int lookAhead = 0;
    // The look-ahead is filled from position 1, so position 0, the end code, never holds a match
    // source; lookAhead ends as the count read, below 18 only for a short input.
    for (std::uint8_t byte = 0; lookAhead < kLongestMatch && state->input.next(byte); ++lookAhead) {
        window.set(kFirstPosition + static_cast<std::uint32_t>(lookAhead), byte);
    }
    std::uint32_t current = kFirstPosition;
    tree.start(static_cast<std::int32_t>(current));

    int matchLength = 0;
    std::int32_t matchPosition = 0;
    while (lookAhead > 0) {
        // A match found near the end can run past the bytes still ahead into stale window bytes,
        // so it is cut to the look-ahead.
        if (matchLength > lookAhead) {
            matchLength = lookAhead;
        }
        int replaceCount = 0;
        // A literal is the flag bit 1 above the eight data bits: 'A' (65) goes out as 256 | 65 =
        // 321 in 9 bits.
        if (matchLength <= kBreakEven) {
            OutputBitField(output, (1u << 8) | window[current], kLiteralBits);
            replaceCount = 1;
        } else {
            const auto position = static_cast<std::uint32_t>(matchPosition);
            const auto lengthCode = static_cast<std::uint32_t>(matchLength - kShortestMatch);
            // The 19-bit field's top bit stays 0 as the match flag; position 100 with length 5
            // goes out as (100 << 4) | 2 = 1602.
            OutputBitField(output, (position << kLengthBits) | lengthCode, kMatchBits);
            replaceCount = matchLength;
        }
        for (int i = 0; i < replaceCount; ++i) {
            // The position 18 ahead of the current one is where the next byte goes, so it leaves
            // the tree first and no node stays keyed on bytes that are about to change.
            const std::uint32_t leaving = wrapped(current + kLongestMatch);
            tree.remove(static_cast<std::int32_t>(leaving));
            std::uint8_t byte = 0;
            if (state->input.next(byte)) {
                window.set(leaving, byte);
            } else {
                // Past the end of the input no byte is stored; the look-ahead shrinks by one at
                // each step instead.
                --lookAhead;
            }
            current = wrapped(current + 1);
            if (lookAhead != 0) {
                // Inserting the new current position also yields the match that the next token
                // uses.
                matchLength = tree.insert(static_cast<std::int32_t>(current), matchPosition);
            }
        }
    }
    OutputBitField(output, kEndOfStream, kEndBits);

    reportUnknownArguments(extraArguments);
    return source.failed() ? -1 : 0;
}

}  // namespace install::lzss
