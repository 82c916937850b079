// Every converter refuses bad input with one clear line, a failing exit status and no output
// file.

#include <png.h>

#include "tests/tools/convert/convert_fixture.h"
#include "tools/convert/file_bytes.h"
#include "tools/convert/little_endian.h"
#include "tools/convert/panorama_file.h"
#include "tools/convert/png_picture.h"

namespace tools::convert::fixtures {
namespace {

// One refused run: its test name, its command line, and text the converter's output must contain.
struct BadInput {
    const char* what;
    std::vector<std::string> arguments;  // "@name" is a file in the test's directory
    const char* message;                 // part of what the program says
};

// Lets googletest print a case by its description instead of its bytes.
void PrintTo(const BadInput& input, std::ostream* out) {
    *out << input.what;
}

// Every parameter runs against the same set of inputs, which SetUp builds fresh in each test's own
// directory.
class BadInputs : public ConvertTest, public ::testing::WithParamInterface<BadInput> {
  protected:
    void SetUp() override {
        // Panoramas must be 1536 x 168, so 320 x 168 is wrong for a panorama but right for a film
        // frame, while 321 x 168 is too wide for a film.
        writeIndexedPng(path("small.png"), patternPicture(320, 168, distinctPalette(16)));
        writeIndexedPng(path("room.png"), patternPicture(1536, 168, distinctPalette(16)));
        writeIndexedPng(path("big.png"), patternPicture(321, 168, distinctPalette(16)));
        // distinctPalette with seed 50 changes every blue, so none of other.png's colours is in
        // room.png's palette.
        IndexedPicture other = patternPicture(1536, 168, distinctPalette(16, 50));
        writeIndexedPng(path("other.png"), other);
        IndexedPicture white = patternPicture(8, 8, Palette(256, RgbColour{}));
        writeIndexedPng(path("uses255.png"), white);
        white.pixels[9] = 255;
        writeIndexedPng(path("uses255.png"), white);
        // Keeps hot spot text that names a column but no row.
        writeIndexedPng(path("badspot.png"), patternPicture(8, 8, distinctPalette(16)),
                        std::nullopt, {{"hot spot", "5 x"}});
        writeIndexedPng(path("icona.png"), patternPicture(8, 8, distinctPalette(16)));
        writeIndexedPng(path("iconb.png"), patternPicture(8, 8, distinctPalette(16, 50)));
        // These 240 colours, on top of the 16 each in room.png and other.png, come to 272, more
        // than one palette holds, so --exact must refuse.
        writeIndexedPng(path("rich.png"), patternPicture(64, 64, distinctPalette(240, 7)));
        directory.write("text.png", "this is not a picture\n");
        {
            // A true-colour PNG with no palette, written through libpng's simplified API, where a
            // zero return means failure.
            std::vector<std::uint8_t> rgb(1536 * 168 * 3, 40);
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            image.width = 1536;
            image.height = 168;
            image.format = PNG_FORMAT_RGB;
            ASSERT_NE(png_image_write_to_file(&image, path("true.png").c_str(), 0, rgb.data(), 0,
                                              nullptr),
                      0);
        }
        // The file starts like a GIF and stops two bytes later, so bob-to-png finds it damaged.
        directory.write("ROOM.BOB", "GIF89a\x00\x06");
        // A real panorama whose picture claims 65535 x 65535 pixels.
        std::string huge = encodePanorama(patternPicture(1536, 168, distinctPalette(4)), "huge");
        // The GIF header and screen descriptor take 13 bytes and the 256-entry colour table 3
        // bytes each, so the image descriptor begins at 781 with ','; its width and height are the
        // 16-bit fields at offsets 5 and 7.
        const std::size_t descriptor = 13 + 3 * 256;
        ASSERT_EQ(huge[descriptor], ',');
        setU16(huge, descriptor + 5, 0xffff);
        setU16(huge, descriptor + 7, 0xffff);
        directory.write("HUGE.BOB", huge);
        std::string icon;
        putU32(icon, 4);
        putU32(icon, 4);
        putU32(icon, 0);
        putU32(icon, 0);
        // A 4 x 4 icon needs a 16-byte header and 16 pixels, 32 bytes in all; one byte short gives
        // the 31 the message names.
        directory.write("SHORT.MIC", icon + std::string(15, 'x'));
        std::string pan;
        putU32(pan, 1);
        putU16(pan, 48);
        putU32(pan, 0);
        putU16(pan, 0xffff);
        // Holds strip number 48, one past the last strip, 47, that pan-to-png accepts.
        directory.write("STRIP48.PAN", pan);
        // Six bytes whose frame count is the 2147483647 the message quotes, far more frames than
        // six bytes can hold.
        directory.write("MANY.PAN", std::string("\xff\xff\xff\x7f\xff\xff", 6));
        // The 128 zero bytes carry no FLIC header.
        directory.write("FILM.FLC", std::string(128, '\0'));
        // A RIFF WAVE header with nothing after it, so there is no format chunk.
        directory.write("tone.wav", std::string("RIFF\x04\x00\x00\x00WAVE", 12));
        directory.write("EMPTY.RAW", "");
    }

    // Turns each "@name" into its path in the test's directory and passes other arguments
    // unchanged.
    std::vector<std::string> arguments() const {
        std::vector<std::string> result;
        for (const std::string& argument : GetParam().arguments) {
            result.push_back(argument[0] == '@' ? path(argument.substr(1)) : argument);
        }
        return result;
    }
};

TEST_P(BadInputs, AreRefusedClearly) {
    const auto result = convert(arguments());
    // Each refusal must fail, say its message, and leave neither the output nor a partial out.part
    // behind.
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
    EXPECT_FALSE(exists("out")) << "an output was written";
    EXPECT_FALSE(exists("out.part"));
}

// The cases cover every converter command, and some inputs serve several cases, such as
// uses255.png for a hot spot outside, for colour 255 and for a missing hot spot.
const BadInput badInputs[] = {
    {"missing file", {"png-to-bob", "@nothing.png", "@out"}, "cannot open"},
    {"not a PNG", {"png-to-bob", "@text.png", "@out"}, "is not a PNG file"},
    {"panorama of the wrong size", {"png-to-bob", "@small.png", "@out"}, "must be 1536 x 168"},
    {"colours outside the palette",
     {"png-to-bob", "--exact", "--palette", "@room.png", "@other.png", "@out"},
     "is not in the palette"},
    {"damaged panorama", {"bob-to-png", "@ROOM.BOB", "@out"}, "is damaged"},
    {"panorama claiming a huge picture",
     {"bob-to-png", "@HUGE.BOB", "@out"},
     "is 65535 x 65535 pixels; it must be 1536 x 168"},
    {"icon without a palette",
     {"png-to-mic", "@text.png", "@out", "--hot-spot", "0", "0"},
     "is not a PNG file"},
    {"hot spot outside",
     {"png-to-mic", "@uses255.png", "@out", "--hot-spot", "8", "0"},
     "is outside the 8 x 8 icon"},
    {"opaque pixel of colour 255",
     {"png-to-mic", "@uses255.png", "@out", "--hot-spot", "0", "0"},
     "uses colour 255"},
    {"icon cut short", {"mic-to-png", "@SHORT.MIC", "@out"}, "holds 31 bytes"},
    {"overlay frame of the wrong size",
     {"png-to-pan", "@room.png", "@out", "@small.png"},
     "must be 1536 x 168"},
    {"overlay over a true-colour clean PNG",
     {"png-to-pan", "@true.png", "@out", "@room.png"},
     "give the panorama's .BOB as the clean picture"},
    {"overlay strip 48", {"pan-to-png", "@STRIP48.PAN", "@room.png", "@out"}, "strips are 0 to 47"},
    {"overlay of too many frames",
     {"pan-to-png", "@MANY.PAN", "@room.png", "@out"},
     "claims 2147483647 frames"},
    {"film too wide", {"png-to-flc", "@out", "@big.png"}, "big.png is 321 x 168 pixels"},
    {"film frames of two sizes",
     {"png-to-flc", "@out", "@small.png", "@room.png"},
     "room.png (frame 2) is 1536 x 168, but "},
    {"icon without a hot spot", {"png-to-mic", "@uses255.png", "@out"}, "keeps no hot spot"},
    {"icon with a damaged hot spot",
     {"png-to-mic", "@badspot.png", "@out"},
     "its hot spot text \"5 x\" is not a column and a row"},
    {"not a film", {"flc-to-png", "@FILM.FLC", "@out"}, "is not a FLIC film"},
    {"not a WAV", {"wav-to-raw", "@text.png", "@out"}, "is not a WAV file"},
    {"WAV without chunks", {"wav-to-raw", "@tone.wav", "@out"}, "has no format chunk"},
    {"empty sound", {"raw-to-wav", "@EMPTY.RAW", "@out"}, "holds no sound"},
    {"palette for an icon using 255",
     {"palette", "@out", "@room.png", "--icon", "@uses255.png"},
     "uses colour 255, which icons keep for transparency"},
    {"palette for icons that disagree",
     {"palette", "@out", "@room.png", "--icon", "@icona.png", "--icon", "@iconb.png"},
     "icons drawn in one palette must agree on its entries"},
    {"palette for too many colours, exactly",
     {"palette", "@out", "@room.png", "@other.png", "@rich.png", "--exact"},
     "quantising is not allowed"},
};

// Test names allow only letters, digits and underscores, so every other character of the
// description becomes '_': "not a PNG" names the case not_a_PNG.
INSTANTIATE_TEST_SUITE_P(Converters, BadInputs, ::testing::ValuesIn(badInputs),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace tools::convert::fixtures
