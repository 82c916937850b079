/*
 * Gives a set of pictures colour indexes that all share one palette, choosing between three ways.
 * With a given palette, each pixel maps to its exact entry or the nearest usable one. If the
 * pictures are already paletted alike, their own indexes are kept. Otherwise their distinct
 * colours become the palette when there are few enough, and failing that libimagequant quantises
 * them together. The RGB lookup key packs a pixel's colour into one integer and drops alpha; both
 * mapping and palette reading use it. Palettes can also be read from PNG, GIF panorama or raw
 * colour-table files, or made by quantising with fixed colours kept.
 */
#include "tools/convert/colour_mapping.h"

#include <libimagequant.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "tools/convert/convert_error.h"
#include "tools/convert/panorama_file.h"
#include "tools/convert/png_picture.h"

namespace tools::convert {

namespace {

// Red goes to bits 16 to 23, green to 8 to 15 and blue to 0 to 7, and alpha is dropped, so pixels
// differing only in transparency share a key. For example, bytes 0x12, 0x34, 0x56, 0x00 give
// 0x123456.
std::uint32_t key(const std::uint8_t* rgba) {
    return std::uint32_t{rgba[0]} << 16 | std::uint32_t{rgba[1]} << 8 | rgba[2];
}

// The inverse of key: each narrowing cast keeps the low byte of the shifted value, so 0x123456
// gives red 0x12, green 0x34 and blue 0x56.
RgbColour colourOf(std::uint32_t key) {
    return {static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8),
            static_cast<std::uint8_t>(key)};
}

// Both sides are widened before multiplying, so a large width times height cannot overflow int.
std::size_t pixelCount(const RgbaPicture& picture) {
    return static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
}

// True only when every picture is paletted, each palette equals the first's, and no pixel uses an
// index at or above usableColours. For example, with usableColours 255, one pixel at index 255
// makes it false. Requires a non-empty vector. The first test on the first picture fails before
// front()'s palette is read.
bool samePalettes(const std::vector<NamedPicture>& pictures, int usableColours) {
    for (const NamedPicture& named : pictures) {
        if (!named.picture.indexed ||
            named.picture.indexed->palette != pictures.front().picture.indexed->palette) {
            return false;
        }
        const auto& pixels = named.picture.indexed->pixels;
        if (std::any_of(pixels.begin(), pixels.end(),
                        [&](std::uint8_t index) { return index >= usableColours; })) {
            return false;
        }
    }
    return true;
}

// A linear search over the first `usable` entries for the smallest weighted squared difference.
// The -1 start lets entry 0 win the first comparison. The strict `<` keeps the lowest index on a
// tie. The largest distance, 9 × 255², fits in an int.
std::uint8_t nearest(const Palette& palette, std::size_t usable, std::uint32_t wanted) {
    const RgbColour colour = colourOf(wanted);
    std::size_t best = 0;
    int bestDistance = -1;
    for (std::size_t i = 0; i < usable; ++i) {
        const int red = palette[i].red - colour.red;
        const int green = palette[i].green - colour.green;
        const int blue = palette[i].blue - colour.blue;
        // Weighted as the eye weighs the channels, so greens and reds are matched more closely.
        const int distance = 3 * red * red + 4 * green * green + 2 * blue * blue;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Entries at or above usableColours are never chosen but stay in each picture's palette. For
// example, a 256-entry palette with usableColours 255 never maps to index 255. A colour missing
// from the palette either throws (exact) or gets the nearest usable entry.
std::vector<IndexedPicture> mapToPalette(const std::vector<NamedPicture>& pictures,
                                         const Palette& palette, const ColourOptions& options,
                                         const std::string& paletteName) {
    const std::size_t usable =
        std::min(palette.size(), static_cast<std::size_t>(options.usableColours));
    if (usable == 0) {
        throw ConvertError("the palette " + paletteName + " has no colour to use");
    }
    std::unordered_map<std::uint32_t, std::uint8_t> indexes;
    // Filled from the highest index down, so a colour that appears twice ends up keyed to its
    // lowest index.
    for (std::size_t i = usable; i-- > 0;) {
        const RgbColour& c = palette[i];
        indexes[std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue] =
            static_cast<std::uint8_t>(i);  // the first entry of a repeated colour wins
    }
    std::vector<IndexedPicture> result;
    for (const NamedPicture& named : pictures) {
        const RgbaPicture& colours = named.picture.colours;
        IndexedPicture indexed{colours.width, colours.height, palette, {}};
        indexed.pixels.resize(pixelCount(colours));
        for (std::size_t i = 0; i < indexed.pixels.size(); ++i) {
            const std::uint32_t wanted = key(&colours.rgba[i * 4]);
            auto found = indexes.find(wanted);
            if (found == indexes.end()) {
                if (options.exact) {
                    // The pixel position is recovered from the flat index. With width 320, i = 650
                    // gives column 10, row 2.
                    const std::size_t x = i % static_cast<std::size_t>(colours.width);
                    const std::size_t y = i / static_cast<std::size_t>(colours.width);
                    throw ConvertError(named.name + ": colour " + describe(colourOf(wanted)) +
                                       " at column " + std::to_string(x) + ", row " +
                                       std::to_string(y) + " is not in the palette " + paletteName);
                }
                // The nearest entry is cached in the same map, so each distinct unmatched colour
                // is searched only once across all pictures.
                found = indexes.emplace(wanted, nearest(palette, usable, wanted)).first;
            }
            indexed.pixels[i] = found->second;
        }
        result.push_back(std::move(indexed));
    }
    return result;
}

// One deleter overloaded for the four libimagequant handle types, so every unique_ptr below frees
// its handle with the matching destroy call.
struct LiqAttr {
    void operator()(liq_attr* attr) const { liq_attr_destroy(attr); }
    void operator()(liq_histogram* histogram) const { liq_histogram_destroy(histogram); }
    void operator()(liq_image* image) const { liq_image_destroy(image); }
    void operator()(liq_result* result) const { liq_result_destroy(result); }
};

// All pictures go into one histogram, so one quantised palette of at most usableColours entries
// serves them all. Each picture is then remapped with full dithering.
std::vector<IndexedPicture> quantise(const std::vector<NamedPicture>& pictures, int usableColours) {
    const std::unique_ptr<liq_attr, LiqAttr> attr(liq_attr_create());
    if (!attr || liq_set_max_colors(attr.get(), usableColours) != LIQ_OK) {
        throw ConvertError("cannot start the colour quantiser");
    }
    liq_set_speed(attr.get(), 3);
    const std::unique_ptr<liq_histogram, LiqAttr> histogram(liq_histogram_create(attr.get()));
    // The quantiser keeps pointers to the pixels: they live as long as the images.
    std::vector<std::vector<std::uint8_t>> opaque;
    std::vector<std::unique_ptr<liq_image, LiqAttr>> images;
    // Reserved up front so the outer vector does not reallocate while libimagequant images point
    // into its elements.
    opaque.reserve(pictures.size());
    for (const NamedPicture& named : pictures) {
        // The pixels are copied with alpha forced to 255, so transparency never affects the
        // palette or the remapping.
        opaque.push_back(named.picture.colours.rgba);
        for (std::size_t i = 3; i < opaque.back().size(); i += 4) {
            opaque.back()[i] = 255;
        }
        // The last argument is the gamma, where 0 asks libimagequant for its default.
        images.emplace_back(liq_image_create_rgba(attr.get(), opaque.back().data(),
                                                  named.picture.colours.width,
                                                  named.picture.colours.height, 0));
        if (!images.back() ||
            liq_histogram_add_image(histogram.get(), attr.get(), images.back().get()) != LIQ_OK) {
            throw ConvertError("cannot quantise " + named.name);
        }
    }
    liq_result* raw = nullptr;
    if (liq_histogram_quantize(histogram.get(), attr.get(), &raw) != LIQ_OK) {
        throw ConvertError("cannot quantise the colours of " + pictures.front().name);
    }
    // The result is owned only after quantising succeeds, since on failure `raw` holds nothing to
    // free.
    const std::unique_ptr<liq_result, LiqAttr> result(raw);
    liq_set_dithering_level(result.get(), 1.0f);
    std::vector<IndexedPicture> indexed;
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        const RgbaPicture& colours = pictures[p].picture.colours;
        IndexedPicture picture{colours.width, colours.height, {}, {}};
        picture.pixels.resize(pixelCount(colours));
        // Each picture is remapped from its own image handle, in the same order as `pictures`. The
        // output buffer is exactly width × height bytes.
        if (liq_write_remapped_image(result.get(), images[p].get(), picture.pixels.data(),
                                     picture.pixels.size()) != LIQ_OK) {
            throw ConvertError("cannot quantise " + pictures[p].name);
        }
        indexed.push_back(std::move(picture));
    }
    // The palette is final only once every picture has been remapped.
    const liq_palette* palette = liq_get_palette(result.get());
    Palette shared;
    for (unsigned i = 0; i < palette->count; ++i) {
        shared.push_back({palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
    }
    // Every picture receives a copy of the same palette, so later comparisons of palettes between
    // pictures see them as equal.
    for (IndexedPicture& picture : indexed) {
        picture.palette = shared;
    }
    return indexed;
}

}  // namespace

// Unlike quantise, the histogram is built from colour counts, and every colour of `fixed` is added
// as an entry the quantiser must keep. Messages name the first picture, so `pictures` must not be
// empty.
Palette quantisedPalette(const std::vector<NamedPicture>& pictures, const Palette& fixed,
                         int colours) {
    const std::unique_ptr<liq_attr, LiqAttr> attr(liq_attr_create());
    if (!attr || liq_set_max_colors(attr.get(), colours) != LIQ_OK) {
        throw ConvertError("cannot start the colour quantiser");
    }
    liq_set_speed(attr.get(), 3);
    // Counted colours rather than images: a game's pictures together hold millions of pixels
    // but far fewer colours.
    std::unordered_map<std::uint32_t, unsigned> counts;
    for (const NamedPicture& named : pictures) {
        const auto& rgba = named.picture.colours.rgba;
        // `i + 3 < size` stops before an incomplete trailing pixel.
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            ++counts[key(&rgba[i])];
        }
    }
    std::vector<liq_histogram_entry> entries;
    entries.reserve(counts.size());
    for (const auto& [colour, count] : counts) {
        const RgbColour c = colourOf(colour);
        entries.push_back({{c.red, c.green, c.blue, 255}, count});
    }
    const std::unique_ptr<liq_histogram, LiqAttr> histogram(liq_histogram_create(attr.get()));
    // With no pixels at all, nothing is added, and the histogram then holds only the fixed
    // colours.
    if (!histogram || (!entries.empty() &&
                       liq_histogram_add_colors(histogram.get(), attr.get(), entries.data(),
                                                static_cast<int>(entries.size()), 0) != LIQ_OK)) {
        throw ConvertError("cannot quantise the colours of " + pictures.front().name);
    }
    for (const RgbColour& colour : fixed) {
        // A fixed colour is given as opaque with default gamma, matching the counted entries.
        if (liq_histogram_add_fixed_color(
                histogram.get(), {colour.red, colour.green, colour.blue, 255}, 0) != LIQ_OK) {
            throw ConvertError("cannot keep the colour " + describe(colour) + " in the palette");
        }
    }
    liq_result* raw = nullptr;
    if (liq_histogram_quantize(histogram.get(), attr.get(), &raw) != LIQ_OK) {
        throw ConvertError("cannot quantise the colours of " + pictures.front().name);
    }
    const std::unique_ptr<liq_result, LiqAttr> result(raw);
    const liq_palette* palette = liq_get_palette(result.get());
    Palette made;
    for (unsigned i = 0; i < palette->count; ++i) {
        made.push_back({palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
    }
    return made;
}

// Eight bytes hold exactly '#', six hex digits and the terminator. For example, {255, 0, 16} gives
// "#ff0010".
std::string describe(const RgbColour& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// The whole file is read, then its kind is chosen by its first bytes: the PNG signature, a GIF
// panorama, or else a raw colour table.
Palette readPaletteFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ConvertError("cannot open the palette " + path);
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // `rfind(prefix, 0) == 0` is a starts-with test: it only looks for a match at position 0.
    if (bytes.rfind("\x89PNG", 0) == 0) {
        const SourcePicture picture = readPngPicture(path);
        if (picture.indexed) {
            return picture.indexed->palette;
        }
        Palette palette;
        std::unordered_map<std::uint32_t, bool> seen;
        // A true-colour PNG gives its distinct colours, alpha ignored, in order of first
        // appearance. A 257th distinct colour throws.
        for (std::size_t i = 0; i < picture.colours.rgba.size(); i += 4) {
            const std::uint32_t colour = key(&picture.colours.rgba[i]);
            if (seen.emplace(colour, true).second) {
                if (palette.size() == 256) {
                    throw ConvertError("the palette " + path + " has more than 256 colours");
                }
                palette.push_back(colourOf(colour));
            }
        }
        return palette;
    }
    if (bytes.rfind("GIF8", 0) == 0) {
        return decodePanorama(bytes, path).palette;
    }
    // 772 bytes means the 768-byte table is followed by a 2-byte count and a 2-byte transparent
    // index. The index is not read here.
    if (bytes.size() != 768 && bytes.size() != 772) {
        throw ConvertError("the palette " + path +
                           " is neither a PNG nor a colour table of 768 or 772 bytes");
    }
    std::size_t count = 256;
    if (bytes.size() == 772) {
        // The count is big-endian in these files; 0 stands for all 256.
        const std::size_t stored =
            static_cast<std::uint8_t>(bytes[768]) << 8 | static_cast<std::uint8_t>(bytes[769]);
        if (stored > 0 && stored <= 256) {
            count = stored;
        }
    }
    Palette palette;
    for (std::size_t i = 0; i < count; ++i) {
        palette.push_back({static_cast<std::uint8_t>(bytes[i * 3]),
                           static_cast<std::uint8_t>(bytes[i * 3 + 1]),
                           static_cast<std::uint8_t>(bytes[i * 3 + 2])});
    }
    return palette;
}

// The choices are tried in order: an empty input gives an empty result, then a given palette, then
// shared existing palettes, then the pictures' own colours, then quantising. An earlier choice
// always wins.
std::vector<IndexedPicture> indexTogether(const std::vector<NamedPicture>& pictures,
                                          const ColourOptions& options) {
    if (pictures.empty()) {
        return {};
    }
    if (options.palette != nullptr) {
        return mapToPalette(pictures, *options.palette, options, options.paletteName);
    }
    if (samePalettes(pictures, options.usableColours)) {
        std::vector<IndexedPicture> result;
        for (const NamedPicture& named : pictures) {
            result.push_back(*named.picture.indexed);
        }
        return result;
    }
    Palette ownColours;
    std::unordered_map<std::uint32_t, bool> seen;
    for (const NamedPicture& named : pictures) {
        const auto& rgba = named.picture.colours.rgba;
        // Collection stops once 257 distinct colours are seen, which is already more than any
        // usableColours up to 256 allows. Later pictures' inner loops then end at once.
        for (std::size_t i = 0; i < rgba.size() && seen.size() <= 256; i += 4) {
            if (seen.emplace(key(&rgba[i]), true).second) {
                ownColours.push_back(colourOf(key(&rgba[i])));
            }
        }
    }
    // Every pixel's colour is in this palette, so mapping is forced to exact. Indexes follow first
    // appearance across the pictures in order.
    if (ownColours.size() <= static_cast<std::size_t>(options.usableColours)) {
        ColourOptions exact = options;
        exact.exact = true;
        return mapToPalette(pictures, ownColours, exact, "of the pictures");
    }
    // With exact set, too many colours is an error rather than a reason to quantise.
    if (options.exact) {
        throw ConvertError(pictures.front().name + (pictures.size() > 1 ? " and the others" : "") +
                           ": more than " + std::to_string(options.usableColours) +
                           " colours, and quantising is not allowed (--exact)");
    }
    return quantise(pictures, options.usableColours);
}

}  // namespace tools::convert
