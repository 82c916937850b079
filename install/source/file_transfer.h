#pragma once
// Putting one file in place: a plain copy or a decompression into a destination that is created,
// emptied, made writable or given its missing directories as needed.

#include <cstdint>
#include <string_view>

#include "install/source/file_name.h"
#include "install/source/stream.h"

namespace install::lzss {
struct DecoderWindow;
}

namespace install {

// Makes every missing level of a directory name ("C:\GAMES\ZEPH\" makes C:\GAMES, then
// C:\GAMES\ZEPH). Returns 0, or kCouldNotCreateFile when a level cannot be made.
std::int32_t makeDirectories(std::string_view directory);

// Opens the destination for writing, created or emptied; when that fails, makes its missing
// directories (if allowed), then clears its read-only attribute, trying again after each.
bool openDestination(Stream& destination, const FileName& name, bool createDirectories);

// Whether two names are one file on the disk (through another drive, case or path): putting a
// file onto itself leaves it as it is.
bool sameFile(const FileName& a, const FileName& b);

std::int32_t copyFile(const FileName& source, const FileName& destination, bool createDirectories);
// `window` is the decoder's, carried from one file of the run to the next.
std::int32_t decompressFile(const FileName& source, const FileName& destination,
                            bool createDirectories, lzss::DecoderWindow& window);

}  // namespace install
