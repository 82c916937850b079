#pragma once
// What each subcommand of vrama-convert does, apart from reading its command line. Each throws
// ConvertError with a message for the author when it cannot do its work, and then writes nothing.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tools::convert {

struct PictureOptions {
    std::string paletteFile;  // empty: the pictures' own colours, quantised when too many
    bool exact = false;       // refuse to quantise or to map to the nearest colour
};

struct PanoramaCommand {
    std::string input;
    std::string output;
    std::vector<std::string> sharing;  // more PNGs whose colours the palette must also serve
    std::string paletteOutput;         // empty: none written
    PictureOptions colours;
};
void pngToPanorama(const PanoramaCommand& command);
void panoramaToPng(const std::string& input, const std::string& output);

// The PNG text chunk keyword under which mic-to-png keeps an icon's hot spot, as "COLUMN ROW".
inline constexpr const char* hotSpotKeyword = "hot spot";

struct IconCommand {
    std::string input;
    std::string output;
    // Column and row; without it, the hot spot kept in the PNG by mic-to-png.
    std::optional<std::pair<int, int>> hotSpot;
    PictureOptions colours;
};
void pngToIcon(const IconCommand& command);
void iconToPng(const std::string& input, const std::string& output, const std::string& paletteFile);

struct OverlayCommand {
    std::string clean;  // a panorama (.BOB) or PNG
    std::string output;
    std::vector<std::string> frames;
    PictureOptions colours;
};
void pngToOverlay(const OverlayCommand& command);
// Writes frame0001.png and so on into `directory` (made if missing); returns the frame count.
int overlayToPng(const std::string& input, const std::string& clean, const std::string& directory,
                 const std::string& paletteFile);

struct FilmCommand {
    std::string output;
    std::vector<std::string> frames;
    int millisecondsPerFrame = 100;
    PictureOptions colours;
};
void pngToFilm(const FilmCommand& command);
int filmToPng(const std::string& input, const std::string& directory);

struct SlideCommand {
    std::string input;
    std::string output;
    int column = 0;  // the first column shown of a picture wider than the screen
};
// A PNG to an installer slide (320 x 200 TGA) with its own 256 colours.
void pngToSlide(const SlideCommand& command);

void wavToRaw(const std::string& input, const std::string& output);
void rawToWav(const std::string& input, const std::string& output);

// "frame0001.png" for frame 1.
std::string frameFileName(int number);

}  // namespace tools::convert
