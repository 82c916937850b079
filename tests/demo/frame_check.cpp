// demo_frame_check: does a frame the replay tool wrote show what the game's files say it must?
// The view window must be the position's panorama seen from the bearing the replay reported,
// strip by strip either the clean picture or one of the given animation frames (the converter's
// renderings of a .PAN over the clean panorama), everywhere but under the cursor. The expected
// pictures come from the disc's files, so the check holds whatever the art looks like.
//
// With --cursor, the cursor must be that icon (as vrama-convert mic-to-png draws it in the
// position's colours): an item just taken in hand must be seen there.
//
// usage: demo_frame_check FRAME.png --bearing B --row R --panorama CLEAN.png --icons DIR
//            [--layer FRAME.png ...] [--animated] [--cursor ICON.png]
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/png_file.h"

namespace {

// The screen is 320 x 200, and the view occupies screen rows 16 to 183. The panorama is 1536
// columns wide, which is 48 strips of 32 columns. The cursor's hot spot is always drawn at view
// column 160.
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kViewTop = 16;
constexpr int kViewHeight = 168;
constexpr int kPanoramaWidth = 1536;
constexpr int kStripWidth = 32;
constexpr int kCursorColumn = 160;

// How far the largest cursor picture reaches from its hot spot, in each direction.
struct CursorReach {
    int left = 0;
    int right = 0;
    int up = 0;
    int down = 0;
};

// The top byte is widened before it is shifted so that the shift by 24 happens in unsigned
// arithmetic. For example, bytes 01 02 00 00 give 0x0201.
std::uint32_t readLittle32(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
}

// Every .MIC file's header: width, height, hot-spot column and row.
bool readCursorReach(const std::string& directory, CursorReach& reach, std::string& error) {
    // Fails when the directory cannot be listed, an icon header is short, an icon exceeds the
    // view, or no icon is found.
    int icons = 0;
    std::error_code failure;
    std::filesystem::directory_iterator entries(directory, failure);
    if (failure) {
        error = directory + ": " + failure.message();
        return false;
    }
    for (const auto& entry : entries) {
        std::string extension = entry.path().extension().string();
        // Extensions are upper-cased first, so .mic files count too.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (extension != ".MIC") {
            continue;
        }
        unsigned char header[16];
        std::ifstream file(entry.path(), std::ios::binary);
        if (!file.read(reinterpret_cast<char*>(header), sizeof header)) {
            error = entry.path().string() + " has no icon header";
            return false;
        }
        const std::uint32_t width = readLittle32(header);
        const std::uint32_t height = readLittle32(header + 4);
        const std::uint32_t column = readLittle32(header + 8);
        const std::uint32_t row = readLittle32(header + 12);
        // This check runs before the subtractions below, so `width - column` and `height - row`
        // cannot wrap. A hot spot may sit exactly on the far edge, giving a reach of 0 on that
        // side.
        if (width > kScreenWidth || height > kViewHeight || column > width || row > height) {
            error = entry.path().string() + " claims an icon larger than the view";
            return false;
        }
        reach.left = std::max(reach.left, static_cast<int>(column));
        reach.right = std::max(reach.right, static_cast<int>(width - column));
        reach.up = std::max(reach.up, static_cast<int>(row));
        reach.down = std::max(reach.down, static_cast<int>(height - row));
        ++icons;
    }
    if (icons == 0) {
        error = "no .MIC icons in " + directory;
        return false;
    }
    return true;
}

// Rejecting any other size keeps all later pixel indexing inside the picture.
bool load(const std::string& path, int width, int height, platform::image::RgbPicture& picture) {
    std::string error;
    if (!platform::image::readPng(path, picture, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    if (picture.width != width || picture.height != height) {
        std::fprintf(stderr, "%s is %d x %d, not %d x %d\n", path.c_str(), picture.width,
                     picture.height, width, height);
        return false;
    }
    return true;
}

// The screen's colour registers keep six bits of each component.
bool sameColour(const std::uint8_t* a, const std::uint8_t* b) {
    // Two colours match when their top six bits match. For example, 252 and 255 both give 63, but
    // 251 gives 62.
    return a[0] >> 2 == b[0] >> 2 && a[1] >> 2 == b[1] >> 2 && a[2] >> 2 == b[2] >> 2;
}

// A row of -1 means no differing pixel has been found yet.
struct Mismatch {
    int column = -1;
    int row = -1;
};

// Is the icon drawn with its hot spot at view column 160 and the cursor row, every opaque pixel
// of it that falls inside the view? Says where it is not.
bool cursorShows(const platform::image::RgbPicture& frame, const std::string& iconPath,
                 int cursorRow, std::string& error) {
    // The hot spot comes from the PNG's "hot spot" text, read as two integers. A text that does
    // not parse resets `hotColumn` to -1 and is reported below.
    platform::image::StoredPng icon;
    if (!platform::image::readStoredPng(iconPath, icon, error)) {
        return false;
    }
    int hotColumn = -1;
    int hotRow = -1;
    for (const auto& [keyword, text] : icon.texts) {
        if (keyword == "hot spot" && std::sscanf(text.c_str(), "%d %d", &hotColumn, &hotRow) != 2) {
            hotColumn = -1;
        }
    }
    if (hotColumn < 0 || hotRow < 0) {
        error = iconPath + " keeps no hot spot";
        return false;
    }
    int compared = 0;
    // Only icon pixels that land inside the view's rows and the screen's columns are compared.
    for (int y = 0; y < icon.height; ++y) {
        const int row = cursorRow - hotRow + y;
        if (row < 0 || row >= kViewHeight) {
            continue;
        }
        for (int x = 0; x < icon.width; ++x) {
            const int column = kCursorColumn - hotColumn + x;
            if (column < 0 || column >= kScreenWidth) {
                continue;
            }
            const std::size_t at = std::size_t(y) * icon.width + x;
            const std::uint8_t* colour = nullptr;
            if (icon.paletted) {
                const std::uint8_t index = icon.pixels[at];
                // A pixel is skipped if it is transparent by its palette alpha, or if its index
                // falls outside the palette.
                if ((index < icon.alphas.size() && icon.alphas[index] == 0) ||
                    std::size_t(index) * 3 + 2 >= icon.palette.size()) {
                    continue;
                }
                colour = &icon.palette[std::size_t(index) * 3];
            } else {
                if (icon.pixels[at * 4 + 3] == 0) {
                    continue;
                }
                colour = &icon.pixels[at * 4];
            }
            const std::uint8_t* shown =
                &frame.rgb[(std::size_t(kViewTop + row) * kScreenWidth + column) * 3];
            if (!sameColour(shown, colour)) {
                error = "the cursor is not " + iconPath + ": view column " +
                        std::to_string(column) + " row " + std::to_string(row) + " differs";
                return false;
            }
            ++compared;
        }
    }
    // An icon lying entirely outside the view proves nothing, so it counts as a failure.
    if (compared == 0) {
        error = iconPath + " has no pixel in view";
        return false;
    }
    return true;
}

}  // namespace

// Exit codes are 2 for unusable input, 1 when any fault is found, and 0 when the frame matches.
int main(int argc, char* argv[]) {
    CLI::App app{"Checks a replay frame against the panorama and animations it must show."};
    std::string framePath;
    std::string cleanPath;
    std::string iconDirectory;
    std::vector<std::string> layerPaths;
    int bearing = 0;
    int cursorRow = 0;
    bool animated = false;
    std::string cursorPath;
    app.add_option("frame", framePath, "the 320 x 200 frame")->required();
    app.add_option("--bearing", bearing, "the panorama column at the view's left edge")
        ->required()
        ->check(CLI::Range(0, kPanoramaWidth - 1));
    app.add_option("--row", cursorRow, "the cursor's row in the view")
        ->required()
        ->check(CLI::Range(0, kViewHeight - 1));
    app.add_option("--panorama", cleanPath, "the clean 1536 x 168 panorama")->required();
    app.add_option("--icons", iconDirectory, "the directory of the cursor icons (.MIC)")
        ->required();
    app.add_option("--layer", layerPaths, "an animation frame over the clean panorama");
    app.add_flag("--animated", animated, "some strip in view must show an animation frame");
    app.add_option("--cursor", cursorPath,
                   "the icon the cursor must show (a PNG with its hot spot, from mic-to-png)");
    CLI11_PARSE(app, argc, argv);

    std::string error;
    CursorReach reach;
    if (!readCursorReach(iconDirectory, reach, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    platform::image::RgbPicture frame;
    // The clean panorama is candidate 0 and the animation frames follow it. Because the clean
    // picture is tried first, a strip that also matches a layer still counts as clean.
    std::vector<platform::image::RgbPicture> candidates(1 + layerPaths.size());
    if (!load(framePath, kScreenWidth, kScreenHeight, frame) ||
        !load(cleanPath, kPanoramaWidth, kViewHeight, candidates[0])) {
        return 2;
    }
    for (std::size_t i = 0; i < layerPaths.size(); ++i) {
        if (!load(layerPaths[i], kPanoramaWidth, kViewHeight, candidates[i + 1])) {
            return 2;
        }
    }

    // The half-open rectangle of the cursor's largest reach around column 160 and the cursor row
    // is skipped for every candidate.
    const auto underCursor = [&](int column, int row) {
        return column >= kCursorColumn - reach.left && column < kCursorColumn + reach.right &&
               row >= cursorRow - reach.up && row < cursorRow + reach.down;
    };
    // The view's columns, cut where the panorama's strips meet (and where it wraps).
    int failures = 0;
    int animatedStrips = 0;
    int first = 0;
    while (first < kScreenWidth) {
        // Worked example with bearing 1530: view column 0 is panorama column 1530, which is 26
        // columns into its strip, so the first piece ends at view column 6. The next piece starts
        // at panorama column 0, because 1536 is a multiple of 32 and the wrap falls on a strip
        // edge.
        const int stripStart = (bearing + first) % kPanoramaWidth;
        const int end = std::min(kScreenWidth, first + kStripWidth - stripStart % kStripWidth);
        int matched = -1;
        Mismatch cleanMismatch;
        // A candidate matches only if every pixel of the piece outside the cursor agrees. Checking
        // a candidate stops at its first differing pixel.
        for (std::size_t c = 0; c < candidates.size() && matched < 0; ++c) {
            Mismatch mismatch;
            for (int row = 0; row < kViewHeight && mismatch.row < 0; ++row) {
                for (int column = first; column < end; ++column) {
                    if (underCursor(column, row)) {
                        continue;
                    }
                    const int source = (bearing + column) % kPanoramaWidth;
                    const std::uint8_t* shown =
                        &frame.rgb[(std::size_t(kViewTop + row) * kScreenWidth + column) * 3];
                    const std::uint8_t* expected =
                        &candidates[c].rgb[(std::size_t(row) * kPanoramaWidth + source) * 3];
                    if (!sameColour(shown, expected)) {
                        mismatch = {column, row};
                        break;
                    }
                }
            }
            if (mismatch.row < 0) {
                matched = static_cast<int>(c);
            } else if (c == 0) {
                // Only the clean picture's first difference is kept for the report. It is always
                // set when nothing matches, because candidate 0 is always tried.
                cleanMismatch = mismatch;
            }
        }
        if (matched < 0) {
            const std::uint8_t* shown =
                &frame.rgb[(std::size_t(kViewTop + cleanMismatch.row) * kScreenWidth +
                            cleanMismatch.column) *
                           3];
            // The strip number is the panorama strip, `stripStart / 32`, not the view piece.
            std::printf(
                "strip %d (view columns %d-%d) matches no picture: view column %d row %d "
                "is %u,%u,%u\n",
                stripStart / kStripWidth, first, end - 1, cleanMismatch.column, cleanMismatch.row,
                shown[0], shown[1], shown[2]);
            ++failures;
        } else if (matched > 0) {
            ++animatedStrips;
        }
        first = end;
    }
    // The cursor icon is checked only when --cursor was given.
    if (!cursorPath.empty() && !cursorShows(frame, cursorPath, cursorRow, error)) {
        std::printf("%s\n", error.c_str());
        ++failures;
    }
    // With --animated, at least one piece must have matched a layer rather than the clean picture.
    if (animated && animatedStrips == 0) {
        std::printf("no strip in view shows an animation frame\n");
        ++failures;
    }
    if (failures != 0) {
        std::printf("%s: %d faults\n", framePath.c_str(), failures);
        return 1;
    }
    std::printf("%s: the view matches (%d strips from animation frames)\n", framePath.c_str(),
                animatedStrips);
    return 0;
}
