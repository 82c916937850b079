// Decompression of the files stored compressed on the disc.

#include <utility>

#include "install/lzss/bit_file.h"
#include "install/lzss/byte_stream.h"
#include "install/lzss/decoder.h"
#include "install/source/file_transfer.h"
#include "install/source/result_codes.h"

namespace install {

namespace {

// The decoder writes the expanded bytes into the installer's destination stream.
class StreamSink final : public lzss::ByteSink {
  public:
    explicit StreamSink(Stream& stream) : stream_(stream) {}
    std::uint32_t write(const std::uint8_t* buffer, std::uint32_t count) override {
        return static_cast<std::uint32_t>(stream_.write(buffer, count));
    }

  private:
    Stream& stream_;
};

}  // namespace

std::int32_t decompressFile(const FileName& source, const FileName& destination,
                            bool createDirectories, lzss::DecoderWindow& window) {
    // Opening the destination would empty the very file that is to be decoded.
    if (sameFile(source, destination)) {
        return kInstalled;
    }
    Stream output;
    if (!openDestination(output, destination, createDirectories)) {
        return kDestinationFileError;
    }
    std::unique_ptr<lzss::BitFile> input = lzss::OpenBitFileForInput(source.pathname());
    if (!input) {
        return kSourceError;
    }
    StreamSink sink(output);
    const std::int32_t result = lzss::DecodeFile(*input, sink, window);
    lzss::CloseBitFileForInput(std::move(input));
    return result;
}

}  // namespace install
