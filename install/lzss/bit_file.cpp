/*
 * Implements the bit streams over the DOS file layer held in the platform context. Output bits
 * gather in the rack, leave it as whole bytes into the buffer, and the buffer is written when full
 * and at close. Input fills the buffer from the file, refill shifts its bytes into the rack, and
 * bits are taken from the top of those held. With no file layer, opens fail, writes take nothing
 * and reads end.
 */
#include "install/lzss/bit_file.h"

#include "install/lzss/messages.h"
#include "platform/context.h"

namespace install::lzss {

namespace dos = platform::dos;

namespace {

dos::FileSystem* files() {
    return platform::context().files;
}

std::uint64_t lowBits(int count) {
    // Shifting a 64-bit value by 64 is undefined, so a full count gets all ones; lowBits(3) is 7.
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

std::uint32_t writeToFile(dos::Handle handle, const std::uint8_t* bytes, std::uint32_t count) {
    std::uint32_t transferred = 0;
    if (count > 0 && files() != nullptr) {
        files()->write(handle, bytes, count, transferred);
    }
    return transferred;
}

}  // namespace

BitFile::~BitFile() {
    if (handle < 0 || files() == nullptr) {
        return;
    }
    if (forOutput) {
        flushBuffer();
    }
    files()->close(handle);
}

bool BitFile::fillBuffer() {
    bufferNext = 0;
    bufferEnd = 0;
    if (endOfFile || files() == nullptr) {
        endOfFile = true;
        return false;
    }
    // A read error ends the stream as the end of the file does: either way no more bits come.
    std::uint32_t transferred = 0;
    if (files()->read(handle, buffer.data(), kBufferSize, transferred) != dos::Error::none ||
        transferred == 0) {
        endOfFile = true;
        return false;
    }
    bufferEnd = transferred;
    return true;
}

void BitFile::refill() {
    // Stopping at 57 bits keeps room for one more byte: with 50 held, one byte makes 58 and the
    // loop ends.
    while (rackBits < kRefilledBits) {
        if (bufferNext == bufferEnd && !fillBuffer()) {
            return;
        }
        // Older bits move up, so the first bit read stays highest.
        rack = (rack << 8) | buffer[bufferNext++];
        rackBits += 8;
    }
}

bool BitFile::flushBuffer() {
    const std::uint32_t count = bufferNext;
    // The count is reset before the write's result is known; the caller decides what a short write
    // means.
    bufferNext = 0;
    return writeToFile(handle, buffer.data(), count) == count;
}

std::unique_ptr<BitFile> OpenBitFileForInput(std::string_view name) {
    dos::Handle handle = -1;
    if (files() == nullptr ||
        files()->open(name, dos::OpenMode::read, handle) != dos::Error::none) {
        return nullptr;
    }
    return std::make_unique<BitFile>(handle, false);
}

std::unique_ptr<BitFile> OpenBitFileForOutput(std::string_view name) {
    dos::Handle handle = -1;
    if (files() == nullptr || files()->create(name, 0, handle) != dos::Error::none) {
        return nullptr;
    }
    return std::make_unique<BitFile>(handle, true);
}

void CloseBitFileForInput(std::unique_ptr<BitFile> bitFile) {
    bitFile.reset();
}

void CloseBitFile(std::unique_ptr<BitFile> bitFile) {
    if (!bitFile) {
        return;
    }
    BitFile& file = *bitFile;
    const std::uint32_t wholeBytes = file.bufferNext;
    std::uint32_t total = wholeBytes;
    if (file.rackBits > 0) {
        // The buffer is never left full, so the padded last byte always fits.
        file.buffer[total++] = static_cast<std::uint8_t>((file.rack << (8 - file.rackBits)) & 0xFF);
        file.rackBits = 0;
    }
    const std::uint32_t written = writeToFile(file.handle, file.buffer.data(), total);
    file.bufferNext = 0;
    // Falling short within the whole bytes reports the OutputBit message; falling short only by
    // the padded byte reports the CloseBitFile one.
    if (written < wholeBytes) {
        fatalError("Fatal error in OutputBit!\n");
    }
    if (written < total) {
        fatalError("Fatal error in CloseBitFile!\n");
    }
    files()->close(file.handle);
    file.handle = -1;
}

void OutputBitField(BitFile& bitFile, std::uint32_t value, int count) {
    // Fewer than 8 bits stay held between calls, so adding up to 32 fits in the 64-bit rack.
    bitFile.rack = (bitFile.rack << count) | (value & lowBits(count));
    bitFile.rackBits += count;
    while (bitFile.rackBits >= 8) {
        bitFile.rackBits -= 8;
        bitFile.buffer[bitFile.bufferNext++] =
            static_cast<std::uint8_t>(bitFile.rack >> bitFile.rackBits);
        // Flushing as soon as the buffer fills means it is never full on return, which
        // CloseBitFile relies on.
        if (bitFile.bufferNext == BitFile::kBufferSize && !bitFile.flushBuffer()) {
            fatalError("Fatal error in OutputBit!\n");
        }
    }
}

void OutputBit(BitFile& bitFile, int bit) {
    OutputBitField(bitFile, bit != 0 ? 1 : 0, 1);
}

void inputBitFailed() {
    fatalError("Fatal error in InputBit!\n");
}

std::uint32_t InputBitField(BitFile& bitFile, int count) {
    // A refill happens only when too few bits are held, so a stream's last bits can be taken
    // without another read.
    if (bitFile.rackBits < count) {
        bitFile.refill();
        if (bitFile.rackBits < count) {
            inputBitFailed();
        }
    }
    // Bits come from the top of those held: with 10 held and count 3, bits 9 to 7 are returned and
    // 7 stay.
    bitFile.rackBits -= count;
    return static_cast<std::uint32_t>((bitFile.rack >> bitFile.rackBits) & lowBits(count));
}

int InputBit(BitFile& bitFile) {
    return static_cast<int>(InputBitField(bitFile, 1));
}

}  // namespace install::lzss
