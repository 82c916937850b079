/*
 * Runs the converter's commands, each turning PNG or WAV files into a game format or back. A
 * PNG-to-game command reads its pictures, builds colour options from the command with colouring(),
 * gets shared indexes from indexTogether, encodes them and writes the bytes. The reverse commands
 * decode the game file and write paletted PNGs, with frames named by frameFileName. Animations
 * pass each frame through keepUnchanged after indexing, so pixels whose colour did not change keep
 * their earlier index. Every failure is reported as a ConvertError.
 */
#include "tools/convert/commands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tools/convert/colour_mapping.h"
#include "tools/convert/convert_error.h"
#include "tools/convert/file_bytes.h"
#include "tools/convert/film_file.h"
#include "tools/convert/icon_file.h"
#include "tools/convert/overlay_file.h"
#include "tools/convert/panorama_file.h"
#include "tools/convert/png_picture.h"
#include "tools/convert/slide_file.h"
#include "tools/convert/sound_file.h"

namespace tools::convert {

namespace {

// Each picture is named by its path for messages, and the paths' order is kept. Callers treat the
// first picture as the main one.
std::vector<NamedPicture> readPngs(const std::vector<std::string>& paths) {
    std::vector<NamedPicture> pictures;
    for (const std::string& path : paths) {
        pictures.push_back({path, readPngPicture(path)});
    }
    return pictures;
}

// Holds the palette read from a file so that options.palette can point at it. Code that replaces
// `palette` must point options.palette at it again, as pngToOverlay does.
struct Colouring {
    std::optional<Palette> palette;
    ColourOptions options;
};

// Only `exact` and the palette file are taken from the command. usableColours stays at its default
// of 256.
Colouring colouring(const PictureOptions& options) {
    Colouring result;
    result.options.exact = options.exact;
    if (!options.paletteFile.empty()) {
        result.palette = readPaletteFile(options.paletteFile);
        result.options.palette = &*result.palette;
        result.options.paletteName = options.paletteFile;
    }
    return result;
}

// Quantising with dithering may pick other indexes for pixels that did not change; the indexes
// of `before` are kept wherever the colour is the same, so unchanged pixels never count as change.
void keepUnchanged(const NamedPicture& before, const IndexedPicture& beforeIndexes,
                   const NamedPicture& after, IndexedPicture& afterIndexes) {
    // Index copying is only valid when both pictures share one palette and size. Otherwise nothing
    // is changed.
    if (beforeIndexes.palette != afterIndexes.palette ||
        beforeIndexes.pixels.size() != afterIndexes.pixels.size()) {
        return;
    }
    const auto& a = before.picture.colours.rgba;
    const auto& b = after.picture.colours.rgba;
    // Only red, green and blue are compared, so a pixel whose transparency alone changed still
    // keeps the earlier index.
    for (std::size_t i = 0; i < afterIndexes.pixels.size(); ++i) {
        if (a[i * 4] == b[i * 4] && a[i * 4 + 1] == b[i * 4 + 1] && a[i * 4 + 2] == b[i * 4 + 2]) {
            afterIndexes.pixels[i] = beforeIndexes.pixels[i];
        }
    }
}

// An existing directory is fine. The error_code overload does not throw, and the is_directory
// check catches a path that already exists as a file.
void makeDirectory(const std::string& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory)) {
        throw ConvertError("cannot make the directory " + directory +
                           (error ? ": " + error.message() : ""));
    }
}

// A file that cannot be opened, or is shorter than four bytes, counts as not GIF. Callers then try
// it as a PNG, whose reader reports the problem.
bool isGif(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char signature[4] = {};
    const bool gif = std::fread(signature, 1, 4, file) == 4 && std::string(signature, 4) == "GIF8";
    std::fclose(file);
    return gif;
}

}  // namespace

// Numbers are zero-padded to four digits: 7 gives "frame0007.png". From 10000 on, the number grows
// wider.
std::string frameFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "frame%04d.png", number);
    return name;
}

// The pictures named in `sharing` are indexed together with the input so all get one palette, but
// only the input's indexes are encoded. Only the input's size is checked.
void pngToPanorama(const PanoramaCommand& command) {
    std::vector<std::string> paths{command.input};
    paths.insert(paths.end(), command.sharing.begin(), command.sharing.end());
    const std::vector<NamedPicture> pictures = readPngs(paths);
    const RgbaPicture& picture = pictures.front().picture.colours;
    requireSize(command.input, picture.width, picture.height, panoramaWidth, panoramaHeight);
    const Colouring colours = colouring(command.colours);
    const IndexedPicture indexed = indexTogether(pictures, colours.options).front();
    const std::string bytes = encodePanorama(indexed, command.input);
    if (!command.paletteOutput.empty()) {
        std::string act;
        // The .act written is always 768 bytes. A shorter palette is padded with
        // default-constructed colours, and entries past 256 are dropped. No count trailer is
        // written.
        for (std::size_t i = 0; i < 256; ++i) {
            const RgbColour colour = i < indexed.palette.size() ? indexed.palette[i] : RgbColour{};
            act.push_back(static_cast<char>(colour.red));
            act.push_back(static_cast<char>(colour.green));
            act.push_back(static_cast<char>(colour.blue));
        }
        writeFileBytes(command.paletteOutput, act);
    }
    writeFileBytes(command.output, bytes);
}

void panoramaToPng(const std::string& input, const std::string& output) {
    writeIndexedPng(output, decodePanorama(readFileBytes(input), input));
}

namespace {

// The first text under hotSpotKeyword decides. sscanf must match exactly two integers: "10 20"
// passes, while "10" and "10 20 x" are rejected. A missing text is an error that asks for
// --hot-spot.
std::pair<int, int> keptHotSpot(const NamedPicture& source) {
    for (const auto& [key, text] : source.picture.texts) {
        if (key != hotSpotKeyword) {
            continue;
        }
        int column = 0;
        int row = 0;
        char rest = 0;
        if (std::sscanf(text.c_str(), "%d %d %c", &column, &row, &rest) != 2) {
            throw ConvertError(source.name + ": its hot spot text \"" + text +
                               "\" is not a column and a row");
        }
        return {column, row};
    }
    throw ConvertError(source.name + " keeps no hot spot: give it with --hot-spot COLUMN ROW");
}

}  // namespace

void pngToIcon(const IconCommand& command) {
    const Colouring colours = colouring(command.colours);
    const NamedPicture source{command.input, readPngPicture(command.input)};
    // A hot spot given on the command line wins over the one kept in the PNG's texts.
    const auto [column, row] = command.hotSpot ? *command.hotSpot : keptHotSpot(source);
    const Icon icon = iconFromPicture(source, colours.options, column, row);
    writeFileBytes(command.output, encodeIcon(icon));
}

void iconToPng(const std::string& input, const std::string& output,
               const std::string& paletteFile) {
    const Icon icon = decodeIcon(readFileBytes(input), input);
    // Without a palette file, an empty palette is passed to iconPicture.
    const Palette palette = paletteFile.empty() ? Palette{} : readPaletteFile(paletteFile);
    // The hot spot travels with the picture, so png-to-mic can make the same icon again.
    writeIndexedPng(
        output, iconPicture(icon, palette), transparentIndex,
        {{hotSpotKeyword, std::to_string(icon.hotColumn) + " " + std::to_string(icon.hotRow)}});
}

// The clean picture is indexed first and the frames after it, all in one palette taken from the
// clean picture. A GIF panorama's palette replaces any --palette. A paletted PNG gives its own
// palette unless --palette is set.
void pngToOverlay(const OverlayCommand& command) {
    if (command.frames.empty()) {
        throw ConvertError("an overlay animation needs at least one frame");
    }
    std::vector<NamedPicture> pictures;
    Colouring colours = colouring(command.colours);
    IndexedPicture clean;
    if (isGif(command.clean)) {
        // The panorama's own palette is the one the frames are shown in.
        clean = decodePanorama(readFileBytes(command.clean), command.clean);
        colours.palette = clean.palette;
        colours.options.palette = &*colours.palette;
        colours.options.paletteName = command.clean;
        pictures.push_back({command.clean, {expand(clean), clean, {}}});
    } else {
        pictures.push_back({command.clean, readPngPicture(command.clean)});
        const SourcePicture& source = pictures.back().picture;
        if (colours.options.palette == nullptr) {
            // The frames are shown in the panorama's colours, so their indexes must be the
            // panorama's: a paletted PNG gives them, a true-colour one cannot.
            if (!source.indexed) {
                throw ConvertError(command.clean +
                                   " is a true-colour PNG: give the panorama's .BOB as the clean "
                                   "picture, or its palette with --palette");
            }
            colours.palette = source.indexed->palette;
            colours.options.palette = &*colours.palette;
            colours.options.paletteName = command.clean;
        }
    }
    for (const std::string& frame : command.frames) {
        pictures.push_back({frame, readPngPicture(frame)});
    }
    for (const NamedPicture& picture : pictures) {
        requireSize(picture.name, picture.picture.colours.width, picture.picture.colours.height,
                    panoramaWidth, panoramaHeight);
    }
    std::vector<IndexedPicture> indexed = indexTogether(pictures, colours.options);
    // For a GIF clean picture, the decoded indexes replace the mapped ones. Mapping the expanded
    // colours back would pick the first entry of any colour the palette repeats.
    if (isGif(command.clean)) {
        indexed.front() = clean;
    }
    // Each frame is compared with the clean picture, not with the frame before it.
    for (std::size_t i = 1; i < indexed.size(); ++i) {
        keepUnchanged(pictures.front(), indexed.front(), pictures[i], indexed[i]);
    }
    const std::vector<IndexedPicture> frames(indexed.begin() + 1, indexed.end());
    writeFileBytes(command.output, encodeOverlay(indexed.front(), frames));
}

// A PNG clean picture is indexed with exact set, so no colour may change. With no palette file, a
// paletted PNG keeps its own indexes. The size check applies only to the PNG branch. Returns the
// number of frames written.
int overlayToPng(const std::string& input, const std::string& clean, const std::string& directory,
                 const std::string& paletteFile) {
    IndexedPicture cleanPicture;
    if (isGif(clean)) {
        cleanPicture = decodePanorama(readFileBytes(clean), clean);
    } else {
        const NamedPicture source{clean, readPngPicture(clean)};
        if (paletteFile.empty() && !source.picture.indexed) {
            throw ConvertError(clean +
                               " is a true-colour PNG: give the panorama's .BOB as the clean "
                               "picture, or its palette with --palette");
        }
        const Colouring colours = colouring({paletteFile, true});
        cleanPicture = indexTogether({source}, colours.options).front();
        requireSize(clean, cleanPicture.width, cleanPicture.height, panoramaWidth, panoramaHeight);
    }
    const std::vector<IndexedPicture> frames =
        decodeOverlay(readFileBytes(input), cleanPicture, input);
    makeDirectory(directory);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        writeIndexedPng(directory + "/" + frameFileName(static_cast<int>(i + 1)), frames[i]);
    }
    return static_cast<int>(frames.size());
}

void pngToFilm(const FilmCommand& command) {
    if (command.frames.empty()) {
        throw ConvertError("a film needs at least one frame");
    }
    // Both size limits are checked against the first frame, and every later frame must match it.
    if (command.millisecondsPerFrame < 1 || command.millisecondsPerFrame > 60000) {
        throw ConvertError("a frame lasts 1 to 60000 milliseconds");
    }
    const std::vector<NamedPicture> pictures = readPngs(command.frames);
    const NamedPicture& first = pictures.front();
    const int width = first.picture.colours.width;
    const int height = first.picture.colours.height;
    if (width > largestFilmWidth || height > largestFilmHeight) {
        throw ConvertError(first.name + " is " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels; film frames are at most " +
                           std::to_string(largestFilmWidth) + " x " +
                           std::to_string(largestFilmHeight));
    }
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        const RgbaPicture& frame = pictures[i].picture.colours;
        if (frame.width != width || frame.height != height) {
            throw ConvertError(pictures[i].name + " (frame " + std::to_string(i + 1) + ") is " +
                               std::to_string(frame.width) + " x " + std::to_string(frame.height) +
                               ", but " + first.name + " (frame 1) is " + std::to_string(width) +
                               " x " + std::to_string(height) + ": a film's frames share one size");
        }
    }
    const Colouring colours = colouring(command.colours);
    std::vector<IndexedPicture> frames;
    // Own palettes are used only without --palette and when every frame is paletted. Then each
    // frame keeps its own palette, and keepUnchanged is skipped.
    const bool ownPalettes =
        colours.options.palette == nullptr &&
        std::all_of(pictures.begin(), pictures.end(),
                    [](const NamedPicture& named) { return named.picture.indexed.has_value(); });
    if (ownPalettes) {
        // Paletted frames keep their colours; the film changes palette where they differ.
        for (const NamedPicture& named : pictures) {
            frames.push_back(*named.picture.indexed);
        }
    } else {
        frames = indexTogether(pictures, colours.options);
        // Each frame is compared with the one before it, so runs of unchanged pixels keep a single
        // index through the film.
        for (std::size_t i = 1; i < frames.size(); ++i) {
            keepUnchanged(pictures[i - 1], frames[i - 1], pictures[i], frames[i]);
        }
    }
    writeFileBytes(command.output, encodeFilm(frames, command.millisecondsPerFrame));
}

int filmToPng(const std::string& input, const std::string& directory) {
    // Frames are written as frame0001.png onward, and the count is returned.
    const std::vector<IndexedPicture> frames = decodeFilm(readFileBytes(input), input);
    makeDirectory(directory);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        writeIndexedPng(directory + "/" + frameFileName(static_cast<int>(i + 1)), frames[i]);
    }
    return static_cast<int>(frames.size());
}

void pngToSlide(const SlideCommand& command) {
    NamedPicture source{command.input, readPngPicture(command.input)};
    source.picture.colours = slideFrom(source.picture.colours, command.column);
    // The old indexes no longer match the changed colours, so they are dropped. This forces
    // indexTogether to use the new colours or quantise.
    source.picture.indexed.reset();
    // Default options mean no palette file, no exact requirement and 256 usable colours.
    const IndexedPicture indexed = indexTogether({source}, ColourOptions{}).front();
    writeFileBytes(command.output, encodeSlide(indexed, command.input));
}

void wavToRaw(const std::string& input, const std::string& output) {
    writeFileBytes(output, toGameSound(decodeWav(readFileBytes(input), input)));
}

void rawToWav(const std::string& input, const std::string& output) {
    const std::string samples = readFileBytes(input);
    // An empty file is rejected rather than written as a WAV with no samples. The samples are
    // written as 8-bit at gameSampleRate.
    if (samples.empty()) {
        throw ConvertError(input + " is empty: it holds no sound");
    }
    writeFileBytes(output, encodeWav8(samples, gameSampleRate));
}

}  // namespace tools::convert
