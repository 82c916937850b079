/*
 * Turns pictures into the icon file and back. The file holds four little-endian 32-bit fields
 * (width, height, hot column, hot row), then one palette index per pixel, row by row.
 * iconFromPicture makes the indices from a PNG's colours and alpha, and encodeIcon writes them
 * after the header. decodeIcon reads them back, and iconPicture pairs them with a palette so they
 * can be written out as a picture.
 */
#include "tools/convert/icon_file.h"

#include "tools/convert/convert_error.h"
#include "tools/convert/little_endian.h"

namespace tools::convert {

namespace {

constexpr std::size_t headerBytes = 16;
// Alpha below 128 counts as transparent; 128 and above counts as opaque.
constexpr int opaqueFrom = 128;

// Rejects a size outside 1 x 1 up to the largest icon, and a hot spot off the icon. decodeIcon
// does not call it.
void checkIcon(const std::string& name, int width, int height, int hotColumn, int hotRow) {
    if (width < 1 || height < 1 || width > largestIconWidth || height > largestIconHeight) {
        throw ConvertError(name + " is " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels; an icon is 1 x 1 to " + std::to_string(largestIconWidth) +
                           " x " + std::to_string(largestIconHeight));
    }
    if (hotColumn < 0 || hotRow < 0 || hotColumn >= width || hotRow >= height) {
        throw ConvertError(name + ": the hot spot " + std::to_string(hotColumn) + ", " +
                           std::to_string(hotRow) + " is outside the " + std::to_string(width) +
                           " x " + std::to_string(height) + " icon");
    }
}

}  // namespace

// Indices come either from mapping the colours onto the given palette, asking for at most 255
// colours, or from a paletted PNG's own indices. Alpha then decides which pixels become
// transparentIndex.
Icon iconFromPicture(const NamedPicture& source, const ColourOptions& options, int hotColumn,
                     int hotRow) {
    const RgbaPicture& colours = source.picture.colours;
    checkIcon(source.name, colours.width, colours.height, hotColumn, hotRow);
    Icon icon{colours.width, colours.height, hotColumn, hotRow, {}};
    const std::size_t count = colours.rgba.size() / 4;
    if (options.palette != nullptr) {
        if (options.palette->empty()) {
            throw ConvertError("the palette " + options.paletteName + " has no colour to use");
        }
        // Transparent pixels take a colour of the palette so they never count as foreign.
        NamedPicture opaque = source;
        // Only the copy's altered RGBA colours are handed on, not its paletted form.
        opaque.picture.indexed.reset();
        const RgbColour filler = options.palette->front();
        for (std::size_t i = 0; i < count; ++i) {
            if (colours.rgba[i * 4 + 3] < opaqueFrom) {
                opaque.picture.colours.rgba[i * 4] = filler.red;
                opaque.picture.colours.rgba[i * 4 + 1] = filler.green;
                opaque.picture.colours.rgba[i * 4 + 2] = filler.blue;
            }
        }
        ColourOptions iconOptions = options;
        iconOptions.usableColours = 255;
        icon.pixels = indexTogether({opaque}, iconOptions).front().pixels;
    } else if (source.picture.indexed) {
        icon.pixels = source.picture.indexed->pixels;
    } else {
        throw ConvertError(source.name +
                           " is a true-colour PNG: give the game's palette with --palette, or "
                           "use a paletted PNG");
    }
    // An opaque pixel already holding transparentIndex would read back as transparent, so it is
    // refused. Pixel 7 of a 5-wide icon is reported as column 2, row 1.
    for (std::size_t i = 0; i < count; ++i) {
        if (colours.rgba[i * 4 + 3] < opaqueFrom) {
            icon.pixels[i] = transparentIndex;
        } else if (icon.pixels[i] == transparentIndex) {
            throw ConvertError(source.name + ": the opaque pixel at column " +
                               std::to_string(i % std::size_t(icon.width)) + ", row " +
                               std::to_string(i / std::size_t(icon.width)) +
                               " uses colour 255, which icons keep for transparency");
        }
    }
    return icon;
}

std::string encodeIcon(const Icon& icon) {
    // Hot spots outside the icon, which decodeIcon keeps, are refused here, so such an icon cannot
    // be written back unchanged.
    checkIcon("the icon", icon.width, icon.height, icon.hotColumn, icon.hotRow);
    std::string bytes;
    putU32(bytes, static_cast<std::uint32_t>(icon.width));
    putU32(bytes, static_cast<std::uint32_t>(icon.height));
    putU32(bytes, static_cast<std::uint32_t>(icon.hotColumn));
    putU32(bytes, static_cast<std::uint32_t>(icon.hotRow));
    bytes.append(icon.pixels.begin(), icon.pixels.end());
    return bytes;
}

Icon decodeIcon(const std::string& bytes, const std::string& name) {
    if (bytes.size() < headerBytes) {
        throw ConvertError(name + " is too short for an icon (" + std::to_string(bytes.size()) +
                           " bytes)");
    }
    const std::uint32_t width = getU32(bytes, 0);
    const std::uint32_t height = getU32(bytes, 4);
    const std::uint32_t hotColumn = getU32(bytes, 8);
    const std::uint32_t hotRow = getU32(bytes, 12);
    if (width < 1 || height < 1 || width > largestIconWidth || height > largestIconHeight) {
        throw ConvertError(name + " says the icon is " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels, which no icon is");
    }
    // A 3 x 2 icon must be exactly 16 + 6 = 22 bytes; a shorter or longer file is refused.
    const std::size_t expected = headerBytes + std::size_t{width} * height;
    if (bytes.size() != expected) {
        throw ConvertError(name + " holds " + std::to_string(bytes.size()) + " bytes; a " +
                           std::to_string(width) + " x " + std::to_string(height) + " icon holds " +
                           std::to_string(expected));
    }
    // Hot spots outside the icon are legal in the file (the cursor is just offset): keep them.
    Icon icon{static_cast<int>(width),
              static_cast<int>(height),
              static_cast<int>(hotColumn),
              static_cast<int>(hotRow),
              {}};
    // A field above 0x7fffffff does not fit a positive int, so it is refused rather than kept as a
    // negative hot spot.
    if (hotColumn > 0x7fffffffu || hotRow > 0x7fffffffu) {
        throw ConvertError(name + " has a hot spot beyond any screen");
    }
    icon.pixels.assign(bytes.begin() + headerBytes, bytes.end());
    return icon;
}

// Entries the palette lacks are filled with greys equal to their index, so a 16-colour palette
// gives entry 200 the colour 200, 200, 200. A longer palette is cut to 256.
IndexedPicture iconPicture(const Icon& icon, const Palette& palette) {
    IndexedPicture picture{icon.width, icon.height, palette, icon.pixels};
    for (std::size_t i = picture.palette.size(); i < 256; ++i) {
        const auto grey = static_cast<std::uint8_t>(i);
        picture.palette.push_back({grey, grey, grey});
    }
    picture.palette.resize(256);
    return picture;
}

}  // namespace tools::convert
