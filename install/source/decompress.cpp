// Decompression of the files stored compressed on the disc.

#include "install/source/file_transfer.h"
#include "install/source/result_codes.h"

namespace install {

std::int32_t decompressFile(const FileName& source, const FileName& destination,
                            bool createDirectories) {
    Stream output;
    if (!openDestination(output, destination, createDirectories)) {
        return kDestinationFileError;
    }
    (void)source;
    // The decoder comes with the compressed file format's library.
    return kSourceError;
}

}  // namespace install
