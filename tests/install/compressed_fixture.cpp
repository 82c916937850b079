/*
 * Writes bit streams for the installer's decompressor. BitWriter packs fields most significant bit
 * first into bytes, and the two builders emit one literal per byte or a single match. Each stream
 * then gets finish's end code and padding.
 */
#include "tests/install/compressed_fixture.h"

#include <cstdint>

namespace install {

namespace {

// Bits most significant first, the last byte completed with 0 bits.
class BitWriter {
  public:
    void bits(std::uint32_t value, int count) {
        for (int b = count - 1; b >= 0; --b) {
            if (((value >> b) & 1) != 0) {
                // rack_ gathers bits at the position mask_ marks. When the mask shifts out to 0,
                // the byte is complete and is pushed.
                rack_ |= mask_;
            }
            mask_ >>= 1;
            if (mask_ == 0) {
                stream_.push_back(static_cast<char>(rack_));
                rack_ = 0;
                mask_ = 0x80;
            }
        }
    }
    std::string finish() {
        bits(0, 15);  // the end code: a 0 flag and position 0
        // Only a partly filled byte is flushed; its unset low bits are the zero padding.
        if (mask_ != 0x80) {
            stream_.push_back(static_cast<char>(rack_));
        }
        return stream_;
    }

  private:
    std::string stream_;
    std::uint8_t rack_ = 0;
    std::uint8_t mask_ = 0x80;
};

}  // namespace

std::string literalStream(const std::string& bytes) {
    BitWriter writer;
    for (const char c : bytes) {
        writer.bits(1, 1);
        writer.bits(static_cast<std::uint8_t>(c), 8);
    }
    return writer.finish();
}

std::string matchStream(std::uint32_t position, int length) {
    BitWriter writer;
    writer.bits(0, 1);
    writer.bits(position, 14);
    // The length is stored minus 3 in 4 bits, so lengths 3 to 18 map to 0 to 15; length 5 is
    // stored as 2.
    writer.bits(static_cast<std::uint32_t>(length - 3), 4);
    return writer.finish();
}

}  // namespace install
