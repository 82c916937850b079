#pragma once
// The image kit: decodes a GIF picture from a file opened through the DOS file layer and hands
// the result to two callbacks, the colour table first, then the rows.

#include <cstdint>

#include "platform/dos/file_system.h"

namespace platform::image {

// A device-independent bitmap description: a 40-byte header (size 40, width, height, 1 plane,
// 8 bits, no compression) and 256 colour entries of blue, green, red, reserved. Entries past the
// picture's own colours are black.
using ColourTableCallback = int (*)(const std::uint8_t* bitmapInfo);
// One decoded row of colour indexes: its bytes, its number (0 = top) and its length. Interlaced
// pictures deliver rows in the order they are decoded, each with its true number.
using RowCallback = int (*)(const std::uint8_t* row, int rowNumber, int length);

// notGif: no complete GIF signature (an empty file too). damaged: cut short, corrupt, no picture,
// or a picture with a side of 0 or more than 16384. readFailed: the file layer refused a read
// (a bad handle, one open for writing only); a short read at the end of the file is damage.
enum class GifResult { ok = 0, notGif = 1, damaged = 2, readFailed = 3 };

// Reads the first picture of the GIF file open on `handle` from its current position. A damaged
// or hostile file ends the decode cleanly with a non-ok result; rows delivered before the damage
// stay delivered.
GifResult decodeGif(dos::FileSystem& files, dos::Handle handle, ColourTableCallback colourTable,
                    RowCallback row);

}  // namespace platform::image
