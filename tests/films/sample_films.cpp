/*
 * Builds the sample film that exercises every chunk kind. `pattern` makes seeded pictures that mix
 * same-colour runs with noise. `changed` derives the next picture from one by changing rows in
 * several distinct ways. `rgbRamp` makes palette bytes capped at a maximum. `everyChunkFilm`
 * chains these: p1 to p2 to p3 by changes, then a fresh p4 to p5, so each delta chunk encodes the
 * step between the picture the previous frame left and the one it makes.
 */
#include "tests/films/sample_films.h"

#include <vector>

namespace testing_support {

FlicPicture pattern(int width, int height, unsigned seed) {
    FlicPicture picture(width, height);
    // The seed is scrambled into the starting state, so neighbouring seeds give different noise.
    // The loop then takes one linear congruential step per pixel.
    unsigned state = seed * 2654435761u + 1;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            state = state * 1103515245u + 12345u;
            // Rows fall into bands of 3 and columns into bands of 16; a cell is a run cell when
            // (r/3 + c/16 + seed) % 3 is 0. For example, seed 1, row 0, column 32 gives 0+2+1 = 3,
            // so it is a run. Run cells hold r + seed*7 for the whole 16-column stretch, which
            // gives byte-run encoding repeats. The other cells take the generator's upper bits.
            const bool run = ((r / 3 + c / 16 + static_cast<int>(seed)) % 3) == 0;
            picture.at(r, c) = static_cast<std::uint8_t>(run ? (r + seed * 7) : (state >> 16));
        }
    }
    return picture;
}

namespace {

// `before` with some rows untouched, some rows changed only in the last pixel, rectangles of new
// noise, and long stretches of one repeated pixel pair.
FlicPicture changed(const FlicPicture& before, unsigned seed) {
    FlicPicture after = before;
    const FlicPicture noise = pattern(before.width, before.height, seed);
    for (int r = 0; r < before.height; ++r) {
        // Rows cycle by r % 5: 0 changes only the last pixel, 2 gets noise in the second quarter
        // of its width, and 3 gets alternating pairs plus a new last pixel. Rows 1 and 4 stay
        // untouched, which gives the delta encoder line skips.
        if (r % 5 == 0) {
            after.at(r, before.width - 1) = static_cast<std::uint8_t>(seed + r);
        } else if (r % 5 == 2) {
            for (int c = before.width / 4; c < before.width / 2; ++c) {
                after.at(r, c) = noise.pixels[static_cast<std::size_t>(r * before.width + c)];
            }
        } else if (r % 5 == 3) {
            // Starting at column 2 keeps the alternating values aligned on pixel pairs, so the row
            // becomes one long run of a repeated pair.
            for (int c = 2; c < before.width - 2; ++c) {
                after.at(r, c) = static_cast<std::uint8_t>(c % 2 == 0 ? seed : seed + 1);
            }
            after.at(r, before.width - 1) = static_cast<std::uint8_t>(seed * 3);
        }
    }
    return after;
}

std::vector<std::uint8_t> rgbRamp(int entries, unsigned seed, int maximum) {
    std::vector<std::uint8_t> rgb;
    // Each byte steps by 37 modulo maximum+1, so 255 keeps colour256 values in a byte and 63 keeps
    // colour64 values within 0 to 63.
    for (int i = 0; i < entries * 3; ++i) {
        rgb.push_back(static_cast<std::uint8_t>((i * 37 + seed * 11) % (maximum + 1)));
    }
    return rgb;
}

}  // namespace

FlicFile everyChunkFilm(std::uint16_t magic, int width, int height) {
    FlicFile film;
    film.magic = magic;
    film.width = static_cast<std::uint16_t>(width);
    film.height = static_cast<std::uint16_t>(height);
    const FlicPicture p1 = pattern(width, height, 1);
    const FlicPicture p2 = changed(p1, 2);
    const FlicPicture p3 = changed(p2, 3);
    const FlicPicture p4 = pattern(width, height, 4);
    const FlicPicture p5 = changed(p4, 5);
    // Frame 5 adds a chunk of type 18 with 30 bytes, which is the unknown kind. Frame 6 has no
    // chunks at all. Frame 8 redraws p3 whole by byte run, so it does not depend on the delta
    // before it.
    film.frames = {
        {colour256({{0, rgbRamp(256, 1, 255)}}), byteRunChunk(p1)},
        {deltaFlcChunk(p1, p2)},
        {colour64({{3, rgbRamp(20, 2, 63)}, {100, rgbRamp(7, 3, 63)}}), deltaFlcChunk(p2, p3)},
        {blackChunk()},
        {copyChunk(p4), {18, std::string(30, '\x05')}},
        {},
        {colour256({{0, rgbRamp(16, 4, 255)}, {32, rgbRamp(16, 5, 255)}}), deltaFlcChunk(p4, p5)},
        {colour64({{0, rgbRamp(256, 6, 63)}}), byteRunChunk(p3)},
    };
    // The ring frame copies p1 whole, which is the picture the first frame draws.
    film.ringFrames = {{copyChunk(p1)}};
    return film;
}

}  // namespace testing_support
