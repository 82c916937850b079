/*
 * Builds a TGA file's bytes from a TgaPicture: an 18-byte header with each field at a fixed
 * offset, then the colour map and the pixel rows appended as stored.
 */
#include "tests/install/tga_fixture.h"

namespace install {

std::string TgaPicture::bytes() const {
    std::string file(18, '\0');
    file[2] = static_cast<char>(imageType);
    // Low byte first: a mapLength of 256 writes 0 at offset 5 and 1 at offset 6.
    file[5] = static_cast<char>(mapLength & 0xff);
    file[6] = static_cast<char>(mapLength >> 8);
    file[7] = static_cast<char>(mapBits);
    file[12] = static_cast<char>(width & 0xff);
    file[13] = static_cast<char>(width >> 8);
    file[14] = static_cast<char>(height & 0xff);
    file[15] = static_cast<char>(height >> 8);
    file[16] = static_cast<char>(pixelBits);
    file.append(colourMap.begin(), colourMap.end());
    file.append(pixels.begin(), pixels.end());
    return file;
}

}  // namespace install
