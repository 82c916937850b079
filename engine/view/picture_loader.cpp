/*
 * Loads a GIF panorama through a decoder whose callbacks take no context, so receiveColourTable
 * and receiveRow write through file-scope pointers. loadPanoramaPicture sets the palette target
 * and clears colourTableArrived before each decode, and its result is that flag. Rows outside the
 * pixel matrix are dropped and longer rows are cut to its width.
 */
#include "engine/view/picture_loader.h"

#include <cstring>

#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "platform/image/gif_kit.h"
#include "platform/missing_file_reporter.h"

namespace engine {

Matrix* panoramaPixelsTarget = nullptr;

namespace {

Buffer<Colour>* paletteTarget = nullptr;
bool colourTableArrived = false;

constexpr int kBitmapHeaderSize = 40;

// The colour entries follow a 40-byte header, 4 bytes each, with the fourth byte skipped. As many
// entries are read as the palette holds, so the table must hold at least that many.
int receiveColourTable(const std::uint8_t* bitmapInfo) {
    const std::uint8_t* entry = bitmapInfo + kBitmapHeaderSize;
    for (Colour& colour : *paletteTarget) {
        colour = {entry[0], entry[1], entry[2]};
        entry += 4;
    }
    colourTableArrived = true;
    return 0;
}

int receiveRow(const std::uint8_t* row, int rowNumber, int length) {
    Matrix& pixels = *panoramaPixelsTarget;
    // A negative row, a row past the matrix's last, or an empty row stores nothing.
    if (rowNumber < 0 || static_cast<std::uint32_t>(rowNumber) >= pixels.rows() || length <= 0) {
        return 0;
    }
    // With a 1536-column matrix, a 1600-byte row stores its first 1536 bytes.
    const std::uint32_t bytes =
        static_cast<std::uint32_t>(length) < pixels.columns() ? length : pixels.columns();
    std::memcpy(pixels.row(static_cast<std::uint32_t>(rowNumber)), row, bytes);
    return 0;
}

}  // namespace

bool loadPanoramaPicture(const String& path, Buffer<Colour>& palette) {
    platform::dos::FileSystem* files = platform::context().files;
    // With no file system or no pixel target nothing is opened, and the palette is left unchanged.
    if (files == nullptr || panoramaPixelsTarget == nullptr) {
        return false;
    }
    platform::dos::Handle handle = -1;
    if (const platform::dos::Error error =
            files->open(path.view(), platform::dos::OpenMode::read, handle);
        error != platform::dos::Error::none) {
        platform::reportUnopenedFile(path.view(), error);
        return false;
    }
    paletteTarget = &palette;
    colourTableArrived = false;
    platform::image::decodeGif(*files, handle, receiveColourTable, receiveRow);
    files->close(handle);
    // Only the colour table decides the answer, and the decoder's own return value is not checked.
    // Rows it delivered stay in the pixels either way.
    return colourTableArrived;
}

}  // namespace engine
