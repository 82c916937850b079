// Films: frames come back from the file as they went in, by our reader and by ffmpeg's.

#include <png.h>

#include <cstdlib>
#include <filesystem>

#include "tests/tools/convert/convert_fixture.h"
#include "tools/convert/commands.h"
#include "tools/convert/file_bytes.h"
#include "tools/convert/film_file.h"
#include "tools/convert/little_endian.h"
#include "tools/convert/png_picture.h"

namespace tools::convert::fixtures {
namespace {

struct FilmCase {
    const char* name;
    int width;
    int height;
    bool ownPalettes;  // each frame brings its own palette
};

void PrintTo(const FilmCase& film, std::ostream* out) {
    *out << film.name;
}

// Frames that test the delta coding: a moving block, a lone change beyond the reach of one skip
// byte, the last column of odd widths, repeated words, then a return to the first frame.
std::vector<IndexedPicture> filmFrames(const FilmCase& film) {
    std::vector<IndexedPicture> frames;
    const IndexedPicture first = patternPicture(film.width, film.height, distinctPalette(200));
    frames.push_back(first);
    for (int f = 1; f < 5; ++f) {
        IndexedPicture frame = frames.back();
        if (film.ownPalettes) {
            frame.palette = distinctPalette(200, f * 3);
            frame.palette[std::size_t(f)] = {1, 2, 3};
        }
        for (int y = f; y < std::min(film.height, f + 9); ++y) {
            for (int x = 2 * f; x < std::min(film.width, 2 * f + 13); ++x) {
                frame.pixels[std::size_t(y * film.width + x)] = static_cast<std::uint8_t>(f * 17);
            }
        }
        const int far = std::max(0, film.width - 1 - f);
        frame.pixels[std::size_t((film.height - 1) * film.width + far)] ^= 1;
        frame.pixels[std::size_t(film.width - 1)] = static_cast<std::uint8_t>(f + 100);
        frames.push_back(frame);
    }
    frames.push_back(first);
    return frames;
}

const FilmCase filmCases[] = {
    {"full size, shared palette", 320, 168, false},
    {"odd width, palette changes", 37, 21, true},
    {"one column", 1, 5, false},
};

class FilmRoundTrip : public ConvertTest, public ::testing::WithParamInterface<FilmCase> {};

TEST_P(FilmRoundTrip, FramesComeBackWithTheSamePixels) {
    const std::vector<IndexedPicture> frames = filmFrames(GetParam());
    std::vector<std::string> arguments{"png-to-flc", path("FILM.FLC")};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        arguments.push_back(path("in" + std::to_string(f) + ".png"));
        writeIndexedPng(arguments.back(), frames[f]);
    }
    const auto made = convert(arguments);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string film = readFileBytes(path("FILM.FLC"));
    EXPECT_EQ(getU16(film, 4), 0xaf12);
    EXPECT_EQ(getU16(film, 6), frames.size());
    EXPECT_EQ(getU32(film, 0), film.size());

    const auto back = convert({"flc-to-png", path("FILM.FLC"), path("out")});
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_EQ(back.output, std::to_string(frames.size()) + " frames\n");
    for (std::size_t f = 0; f < frames.size(); ++f) {
        EXPECT_EQ(pngColours(path("out/" + frameFileName(int(f + 1)))), rgbaOf(frames[f])) << f;
    }

    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    const std::string command = "ffmpeg -v error -y -i '" + path("FILM.FLC") +
                                "' -f rawvideo -pix_fmt rgb24 '" + path("film.rgb") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string rgb = readFileBytes(path("film.rgb"));
    const std::size_t frameBytes = std::size_t(GetParam().width) * GetParam().height * 3;
    // ffmpeg may show the ring frame as one more frame; it equals the first.
    ASSERT_GE(rgb.size(), frameBytes * frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const std::vector<std::uint8_t> rgba = rgbaOf(frames[f]);
        std::string expected;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            expected.append(reinterpret_cast<const char*>(&rgba[i]), 3);
        }
        EXPECT_TRUE(rgb.compare(f * frameBytes, frameBytes, expected) == 0) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Films, FilmRoundTrip, ::testing::ValuesIn(filmCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

TEST(FilmCoding, UnchangedFramesAndPalettesCostOnlyAFrameHeader) {
    const IndexedPicture frame = patternPicture(320, 168, distinctPalette(256));
    const std::string one = encodeFilm({frame});
    const std::string three = encodeFilm({frame, frame, frame});
    // Two more frames of 16 bytes each, no chunks; the ring frame is empty in both.
    EXPECT_EQ(three.size(), one.size() + 32);
    EXPECT_EQ(getU16(three, 6), 3);
}

using FilmOfManyColours = ConvertTest;

TEST_F(FilmOfManyColours, QuantisedFramesChangeOnlyWhereThePicturesDo) {
    // A true-colour gradient of thousands of colours, dithered down to 256: the second frame adds
    // a box, and only the box may differ in the film, not the dithering around it.
    std::vector<std::uint8_t> first;
    for (int y = 0; y < 168; ++y) {
        for (int x = 0; x < 320; ++x) {
            first.insert(first.end(), {static_cast<std::uint8_t>(x * 255 / 319),
                                       static_cast<std::uint8_t>(y * 255 / 167),
                                       static_cast<std::uint8_t>((x ^ y) & 0xff)});
        }
    }
    std::vector<std::uint8_t> second = first;
    for (int y = 100; y < 110; ++y) {
        for (int x = 200; x < 210; ++x) {
            std::fill_n(second.begin() + (y * 320 + x) * 3, 3, 255);
        }
    }
    for (const auto& [name, rgb] : {std::pair{"a.png", &first}, std::pair{"b.png", &second}}) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 320;
        image.height = 168;
        image.format = PNG_FORMAT_RGB;
        ASSERT_NE(png_image_write_to_file(&image, path(name).c_str(), 0, rgb->data(), 0, nullptr),
                  0);
    }
    const auto made = convert({"png-to-flc", path("FILM.FLC"), path("a.png"), path("b.png")});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const auto frames = decodeFilm(readFileBytes(path("FILM.FLC")), "FILM.FLC");
    ASSERT_EQ(frames.size(), 2u);
    for (int y = 0; y < 168; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool inBox = y >= 100 && y < 110 && x >= 200 && x < 210;
            if (!inBox) {
                ASSERT_EQ(frames[0].at(x, y), frames[1].at(x, y)) << x << ", " << y;
            }
        }
    }
}

TEST(FilmReading, DeltaOpcodesOfOtherEncodersAreFollowed) {
    // A 5 x 4 film: frame 1 all colour 1; frame 2 skips two lines, sets the last pixel of line
    // 2 with no packets, then on line 3 skips one column and writes one word.
    std::string film(128, '\0');
    setU16(film, 4, 0xaf12);
    setU16(film, 6, 2);
    setU16(film, 8, 5);
    setU16(film, 10, 4);
    setU32(film, 80, 128);
    const auto frame = [&](std::uint16_t type, const std::string& data) {
        std::string chunk;
        putU32(chunk, static_cast<std::uint32_t>(6 + data.size()));
        putU16(chunk, type);
        chunk += data;
        putU32(film, static_cast<std::uint32_t>(16 + chunk.size()));
        putU16(film, 0xf1fa);
        putU16(film, 1);
        film += std::string(8, '\0') + chunk;
    };
    std::string byteRun;
    for (int row = 0; row < 4; ++row) {
        byteRun += std::string("\x00\x05\x01", 3);
    }
    frame(15, byteRun);
    std::string delta;
    putU16(delta, 2);       // two lines
    putU16(delta, 0xfffe);  // skip two lines
    putU16(delta, 0x8009);  // last pixel 9
    putU16(delta, 0);       // no packets: the line is done
    putU16(delta, 1);       // one packet
    delta += std::string("\x01\x01\x07\x08", 4);
    frame(7, delta);
    const auto frames = decodeFilm(film, "test");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].pixels, std::vector<std::uint8_t>(20, 1));
    const std::vector<std::uint8_t> expected{1, 1, 1, 1, 1,  //
                                             1, 1, 1, 1, 1,  //
                                             1, 1, 1, 1, 9,  //
                                             1, 7, 8, 1, 1};
    EXPECT_EQ(frames[1].pixels, expected);
}

}  // namespace
}  // namespace tools::convert::fixtures
