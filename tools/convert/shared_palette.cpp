#include "tools/convert/shared_palette.h"

#include <array>
#include <optional>
#include <set>

#include "tools/convert/colour_mapping.h"
#include "tools/convert/convert_error.h"
#include "tools/convert/file_bytes.h"
#include "tools/convert/icon_file.h"
#include "tools/convert/png_picture.h"

namespace tools::convert {

namespace {

constexpr int paletteSize = 256;
constexpr std::uint8_t opaqueFrom = 128;  // as png-to-mic decides what is transparent

struct KeptEntry {
    RgbColour colour;
    std::string icon;  // the first icon that uses it, for messages
};

struct IconColours {
    std::array<std::optional<KeptEntry>, paletteSize> kept;  // by index
    std::vector<RgbColour> loose;                            // true-colour icons' colours
};

std::uint32_t keyOf(const RgbColour& colour) {
    return std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
}

IconColours iconColours(const std::vector<std::string>& icons) {
    IconColours result;
    std::set<std::uint32_t> looseSeen;
    for (const std::string& path : icons) {
        const SourcePicture icon = readPngPicture(path);
        const auto& rgba = icon.colours.rgba;
        for (std::size_t i = 0; i * 4 < rgba.size(); ++i) {
            if (rgba[i * 4 + 3] < opaqueFrom) {
                continue;
            }
            const RgbColour colour{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]};
            if (!icon.indexed) {
                if (looseSeen.insert(keyOf(colour)).second) {
                    result.loose.push_back(colour);
                }
                continue;
            }
            const std::uint8_t index = icon.indexed->pixels[i];
            if (index == transparentIndex) {
                throw ConvertError(path + ": the opaque pixel at column " +
                                   std::to_string(i % std::size_t(icon.colours.width)) + ", row " +
                                   std::to_string(i / std::size_t(icon.colours.width)) +
                                   " uses colour 255, which icons keep for transparency");
            }
            std::optional<KeptEntry>& entry = result.kept[index];
            if (!entry) {
                entry = KeptEntry{colour, path};
            } else if (!(entry->colour == colour)) {
                throw ConvertError(path + " shows entry " + std::to_string(index) + " as " +
                                   describe(colour) + ", " + entry->icon + " as " +
                                   describe(entry->colour) +
                                   ": icons drawn in one palette must agree on its entries");
            }
        }
    }
    return result;
}

}  // namespace

Palette makeSharedPalette(const SharedPaletteCommand& command) {
    const IconColours icons = iconColours(command.icons);
    std::set<std::uint32_t> fixedKeys;
    Palette fixed;
    for (const auto& entry : icons.kept) {
        if (entry && fixedKeys.insert(keyOf(entry->colour)).second) {
            fixed.push_back(entry->colour);
        }
    }
    // A true-colour icon's colour that a kept entry already shows needs no entry of its own.
    std::vector<RgbColour> loose;
    for (const RgbColour& colour : icons.loose) {
        if (fixedKeys.insert(keyOf(colour)).second) {
            fixed.push_back(colour);
            loose.push_back(colour);
        }
    }
    std::size_t keptCount = 0;
    for (const auto& entry : icons.kept) {
        keptCount += entry ? 1 : 0;
    }
    if (keptCount + loose.size() > paletteSize - 1) {
        throw ConvertError("the icons need " + std::to_string(keptCount + loose.size()) +
                           " entries; entries 0 to 254, 255 of them, can hold icon colours");
    }

    std::vector<NamedPicture> pictures;
    for (const std::string& path : command.pictures) {
        pictures.push_back({path, readPngPicture(path)});
    }
    // The pictures' colours, in order of first appearance, that the icons do not bring already.
    Palette own;
    std::set<std::uint32_t> seen = fixedKeys;
    const std::size_t room = paletteSize - keptCount - loose.size();
    for (const NamedPicture& named : pictures) {
        const auto& rgba = named.picture.colours.rgba;
        for (std::size_t i = 0; i + 3 < rgba.size() && own.size() <= room; i += 4) {
            const RgbColour colour{rgba[i], rgba[i + 1], rgba[i + 2]};
            if (seen.insert(keyOf(colour)).second) {
                own.push_back(colour);
            }
        }
    }
    if (own.size() > room) {
        if (command.exact) {
            throw ConvertError("the pictures hold more than the " + std::to_string(room) +
                               " colours the palette has room for, and quantising is not "
                               "allowed (--exact)");
        }
        // Quantised with the icons' colours held fixed; those come back among the entries
        // and are taken out again, as they have their places already.
        own.clear();
        std::set<std::uint32_t> placed = fixedKeys;
        // Room for the pictures' own colours besides the fixed ones (two kept entries of one
        // colour are one fixed colour to the quantiser).
        const int colours = static_cast<int>(room + fixed.size());
        for (const RgbColour& colour : quantisedPalette(pictures, fixed, colours)) {
            if (placed.insert(keyOf(colour)).second) {
                own.push_back(colour);
            }
        }
        if (own.size() > room) {
            own.resize(room);
        }
    }

    // Kept entries where they are, the true-colour icons' colours in the first free entries
    // below 255, and the pictures' colours after them; what is left stays black.
    Palette palette(paletteSize);
    std::array<bool, paletteSize> taken{};
    for (std::size_t i = 0; i < paletteSize; ++i) {
        if (icons.kept[i]) {
            palette[i] = icons.kept[i]->colour;
            taken[i] = true;
        }
    }
    std::size_t next = 0;
    const auto place = [&](const RgbColour& colour) {
        while (taken[next]) {
            ++next;
        }
        palette[next] = colour;
        taken[next] = true;
    };
    for (const RgbColour& colour : loose) {
        place(colour);
    }
    for (const RgbColour& colour : own) {
        place(colour);
    }
    return palette;
}

void sharedPalette(const SharedPaletteCommand& command) {
    std::string act;
    for (const RgbColour& colour : makeSharedPalette(command)) {
        act.push_back(static_cast<char>(colour.red));
        act.push_back(static_cast<char>(colour.green));
        act.push_back(static_cast<char>(colour.blue));
    }
    writeFileBytes(command.output, act);
}

}  // namespace tools::convert
