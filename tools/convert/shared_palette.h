#pragma once
// One palette for all of a game's pictures. The screen shows one palette at a time, the one of
// the panorama in view, and icons have no colours of their own: an icon's indexes are drawn in
// that palette. So every panorama, film and animation of a game is best made in one palette,
// and that palette must hold the icons' colours at the entries the icons use.

#include <string>
#include <vector>

#include "tools/convert/picture.h"

namespace tools::convert {

struct SharedPaletteCommand {
    std::string output;                 // the .act colour table to write
    std::vector<std::string> pictures;  // panoramas, film and animation frames (PNG)
    // Icons (PNG). A paletted icon's opaque pixels keep their indexes: those entries keep its
    // colours, so icons already made keep their look. A true-colour icon's opaque colours get
    // entries of their own. Either way no icon colour lands on entry 255, which icons keep for
    // transparency.
    std::vector<std::string> icons;
    bool exact = false;  // refuse when the colours do not fit without quantising
};

// The 256 entries; throws ConvertError when the icons cannot be served (entry 255 used, two
// icons disagreeing about an entry, more than 255 icon colours) or, with `exact`, when the
// pictures hold too many colours.
Palette makeSharedPalette(const SharedPaletteCommand& command);

// Writes the palette as a 768-byte .act colour table.
void sharedPalette(const SharedPaletteCommand& command);

}  // namespace tools::convert
