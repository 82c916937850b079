#pragma once
// Turning true-colour pictures into colour indexes: a palette an author gives, the pictures' own
// colours when they are few enough, or a palette made for them together by quantising.

#include <string>
#include <vector>

#include "tools/convert/picture.h"

namespace tools::convert {

struct NamedPicture {
    std::string name;  // for messages: the file it came from
    SourcePicture picture;
};

struct ColourOptions {
    // A palette to use instead of making one: pictures are mapped to it.
    const Palette* palette = nullptr;
    std::string paletteName = "given";  // for messages
    // Refuse to change any colour: no quantising and no nearest-colour mapping.
    bool exact = false;
    // How many palette entries the pictures may use (an icon keeps 255 for transparency).
    int usableColours = 256;
};

// Reads a palette from a panorama (`.BOB`), from a `.act` file (768 bytes of red, green, blue,
// optionally followed by a 16-bit colour count and a 16-bit transparent index) or from a PNG (a
// paletted one gives its palette in its order; any other its colours, at most 256, in order of
// first appearance).
Palette readPaletteFile(const std::string& path);

// Indexes for every picture, all with the same palette. Alpha is ignored. Pictures that are all
// paletted with one palette keep their own indexes; otherwise colours are numbered in order of
// first appearance when there are few enough, or quantised together with libimagequant.
std::vector<IndexedPicture> indexTogether(const std::vector<NamedPicture>& pictures,
                                          const ColourOptions& options);

// A palette of at most `colours` entries for all the pictures' colours together (alpha ignored),
// made by libimagequant, that holds every colour of `fixed` exactly. The order of the entries is
// the quantiser's.
Palette quantisedPalette(const std::vector<NamedPicture>& pictures, const Palette& fixed,
                         int colours);

// "#rrggbb", for messages.
std::string describe(const RgbColour& colour);

}  // namespace tools::convert
