// The film player on the headless machine: how many frames it shows, when, with which colours,
// which key stops it, and what it makes of films that are missing, damaged or too large.
#include "engine/actions/film/film_player.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/media.h"
#include "engine/state/game.h"
#include "tests/films/flic_writer.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

using testing_support::FlicFile;
using testing_support::FlicFrame;
using testing_support::FlicPicture;

// A frame of one byte-run chunk that paints the whole width × height picture in one colour.
FlicFrame solidFrame(int width, int height, std::uint8_t colour) {
    return {testing_support::byteRunChunk(FlicPicture(width, height, colour))};
}

// A film of `count` frames, frame i all of colour i + 1.
FlicFile countingFilm(int count, std::uint16_t magic = 0xAF12) {
    FlicFile film;
    film.magic = magic;
    // 8 × 4 pixels. Only the top-left pixel is watched, and each frame is solid, so that pixel
    // names the frame.
    film.width = 8;
    film.height = 4;
    for (int i = 0; i < count; ++i) {
        film.frames.push_back(solidFrame(8, 4, static_cast<std::uint8_t>(i + 1)));
    }
    return film;
}

class FilmPlayerTest : public testing_support::GameFixture {
  protected:
    // Writes the film under DATA on the test disk and returns the DOS-style path the player opens.
    String writeFilm(const std::string& name, const std::string& bytes) {
        disk.write("DATA/" + name + ".FLC", bytes);
        return String(("C:\\DATA\\" + name + ".FLC").c_str());
    }

    // The top-left view pixel of every frame presented from now on.
    void watchFrames() {
        shown.clear();
        // Records one value per presented frame: the pixel at column 0 of the view's first screen
        // row, kViewTop.
        machine.display.setObserver([this](const platform::Vga& vga, std::uint64_t) {
            shown.push_back(vga.frameBuffer()[kViewTop * platform::kScreenWidth]);
        });
    }

    std::vector<int> shown;
};

TEST_F(FilmPlayerTest, ShowsTheHeaderFrameCountAndNotTheRingFrame) {
    FlicFile flc = countingFilm(3);
    // The ring frame, colour 99, follows the three counted frames in the file but is not in the
    // header's frame count, so it must never be shown. The prefix chunk is written for the FLC
    // film only, and the FLI film sets its own speed field.
    flc.ringFrames.push_back(solidFrame(8, 4, 99));
    flc.prefix = testing_support::chunkBytes({0xF100, std::string(10, 'p')});
    FlicFile fli = countingFilm(3, 0xAF11);
    fli.speed = 70;
    fli.ringFrames.push_back(solidFrame(8, 4, 99));
    for (const FlicFile& file : {flc, fli}) {
        Screen screen;
        FilmPlayer film(writeFilm("film", file.bytes()), screen);
        ASSERT_TRUE(film.ok());
        watchFrames();
        film.playUnpaced();
        EXPECT_EQ(shown, (std::vector<int>{1, 2, 3})) << std::hex << file.magic;
    }
}

TEST_F(FilmPlayerTest, PaletteIsInstalledWithTheFrameThatCarriesIt) {
    FlicFile file = countingFilm(3);
    // Frame 2 gets an 8-bit palette chunk setting entry 2 to 252, 128, 4, which the colour
    // registers hold as 63, 32, 1.
    file.frames[1].insert(file.frames[1].begin(), testing_support::colour256({{2, {252, 128, 4}}}));
    Screen screen;
    // palettePending is cleared before playing and must still be 0 afterwards, with paletteOrder 0
    // too.
    screen.palettePending = 0;
    FilmPlayer film(writeFilm("film", file.bytes()), screen);
    std::vector<std::uint64_t> dacWrites;
    std::vector<std::array<std::uint8_t, 3>> entry2;
    machine.display.setObserver([&](const platform::Vga& vga, std::uint64_t) {
        dacWrites.push_back(vga.dacWrites());
        // DAC bytes 6 to 8 are entry 2's red, green and blue.
        entry2.push_back({vga.dac()[6], vga.dac()[7], vga.dac()[8]});
    });
    film.playUnpaced();
    ASSERT_EQ(dacWrites.size(), 3u);
    EXPECT_EQ(entry2[0], (std::array<std::uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(entry2[1], (std::array<std::uint8_t, 3>{63, 32, 1}));  // red, green, blue
    // The DAC write counter rises only across the frame that carries the palette chunk.
    EXPECT_GT(dacWrites[1], dacWrites[0]);
    EXPECT_EQ(dacWrites[2], dacWrites[1]);  // no palette chunk, no colour register touched
    EXPECT_EQ(screen.palettePending, 0);
    EXPECT_EQ(screen.paletteOrder, 0);
}

TEST_F(FilmPlayerTest, PacedFilmsRunAtTenFramesASecondWhateverTheirSpeed) {
    struct Case {
        const char* what;
        std::uint16_t magic;
        std::uint32_t speed;
        bool paced;
        std::uint32_t minimum;  // hundredths for 30 frames
        std::uint32_t maximum;
    };
    // Paced films must show 30 frames in 290 to 312 hundredths, about ten a second, whether the
    // speed field says 1 or 200. Unpaced, 30 frames in 42 to 44 hundredths is about one display
    // refresh per frame.
    const Case cases[] = {
        {"FLC paced", 0xAF12, 1, true, 290, 312},
        {"FLI paced", 0xAF11, 200, true, 290, 312},
        {"FLC unpaced: one refresh a frame", 0xAF12, 1000, false, 42, 44},
    };
    for (const Case& c : cases) {
        FlicFile file = countingFilm(30, c.magic);
        file.speed = c.speed;
        Screen screen;
        FilmPlayer film(writeFilm("film", file.bytes()), screen);
        watchFrames();
        const std::uint32_t start = machine.clock.hundredths();
        c.paced ? film.playPaced() : film.playUnpaced();
        const std::uint32_t elapsed = machine.clock.hundredths() - start;
        EXPECT_EQ(shown.size(), 30u) << c.what;
        EXPECT_GE(elapsed, c.minimum) << c.what;
        EXPECT_LE(elapsed, c.maximum) << c.what;
    }
}

TEST_F(FilmPlayerTest, AKeyStopsASkippableFilmAfterTheCurrentFrameAndStaysForTheGame) {
    // With this script, playSkippable returns true after the fifth frame, and the key is left
    // waiting for the game to read as 'x'.
    script("5 key x\n");
    Screen screen;
    FilmPlayer film(writeFilm("film", countingFilm(30).bytes()), screen);
    watchFrames();
    EXPECT_TRUE(film.playSkippable());
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(machine.keyboard.keyWaiting());
    EXPECT_EQ(machine.keyboard.readKey(), 'x');
}

TEST_F(FilmPlayerTest, ASkippableFilmWithoutAKeyRunsToItsEnd) {
    // No key arrives during the film. Twelve paced frames at ten a second span at least 11
    // intervals, so at least 110 hundredths.
    script("1000 key x\n");
    Screen screen;
    FilmPlayer film(writeFilm("film", countingFilm(12).bytes()), screen);
    watchFrames();
    const std::uint32_t start = machine.clock.hundredths();
    EXPECT_FALSE(film.playSkippable());
    EXPECT_EQ(shown.size(), 12u);
    EXPECT_GE(machine.clock.hundredths() - start, 110u);
}

TEST_F(FilmPlayerTest, MissingDamagedAndOversizedFilmsEndCleanly) {
    const std::string good = countingFilm(3).bytes();
    // The first frame starts at the header's end, byte 128, because countingFilm has no prefix.
    // frame2 is the second frame's offset, since every frame has the same size.
    const std::size_t frame1 = 128;
    const std::size_t frame2 = frame1 + testing_support::frameBytes(solidFrame(8, 4, 1)).size();
    auto patched = [&](std::size_t at, std::string bytes) {
        std::string out = good;
        out.replace(at, bytes.size(), bytes);
        return out;
    };
    auto le32 = [](std::uint32_t v) {
        std::string out;
        testing_support::putLe32(out, v);
        return out;
    };
    // The top-left pixel that is shown ends as 5 from the delta chunk, painted over the 7 the copy
    // chunk put there.
    FlicFile huge;
    huge.width = 65535;
    huge.height = 65535;
    // Cleared, then a copy chunk too short for one of its rows, then a delta on the first row.
    huge.frames = {{testing_support::blackChunk(),
                    {16, std::string(1000, '\x07')},
                    testing_support::deltaFlcChunk(FlicPicture(2, 1), FlicPicture(2, 1, 5))}};
    // A frame with no chunks is inserted second, so frame 1's colour is shown again.
    FlicFile emptyFrame = countingFilm(2);
    emptyFrame.frames.insert(emptyFrame.frames.begin() + 1, FlicFrame{});
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file at all
        std::vector<int> shown;
    };
    // The patched offsets are header fields: byte 4 is the magic, byte 6 the frame count (E8h 03h
    // is 1000) and byte 80 the first-frame offset. frame2 + 4 is the second frame's type word, and
    // frame2 is its size.
    const Case cases[] = {
        {"no file", "", {}},
        {"a 16-byte file", good.substr(0, 16), {}},
        {"a header cut short", good.substr(0, 127), {}},
        {"neither FLC nor FLI", patched(4, "\x12\xAE"), {}},
        {"a first frame offset past the end", patched(80, le32(1u << 30)), {}},
        {"a first frame offset into the header", patched(80, le32(4)), {}},
        {"a frame count with no frames behind it", patched(6, "\xE8\x03"), {1, 2, 3}},
        {"a frame of another type", patched(frame2 + 4, "\xFA\xF2"), {1}},
        {"a frame larger than the file", patched(frame2, le32(0xFFFFFFF0u)), {1}},
        {"a frame cut short", good.substr(0, good.size() - 3), {1, 2}},
        {"an empty frame is shown unchanged", emptyFrame.bytes(), {1, 1, 2}},
        {"a film far larger than the view", huge.bytes(), {5}},
    };
    for (const Case& c : cases) {
        // The file from the previous case is removed so that the "no file" case finds none.
        std::remove((disk / "DATA/film.FLC").c_str());
        const String path =
            c.bytes.empty() ? String("C:\\DATA\\film.FLC") : writeFilm("film", c.bytes);
        Screen screen;
        FilmPlayer film(path, screen);
        watchFrames();
        const std::uint32_t start = machine.clock.hundredths();
        film.playPaced();
        EXPECT_EQ(shown, c.shown) << c.what;
        // No waiting for frames that are not there.
        EXPECT_LE(machine.clock.hundredths() - start, 10 * (c.shown.size() + 1)) << c.what;
    }
}

class FilmActionsTest : public FilmPlayerTest {
  protected:
    void SetUp() override { writeVerbIcons(); }
};

TEST_F(FilmActionsTest, FilmsByNameComeFromTheDataDirectoryInTheirPlayMode) {
    script("1000 key x\n");
    Game game("zeph", 1, 0);
    writeFilm("trip", countingFilm(20).bytes());
    watchFrames();
    std::uint32_t start = machine.clock.hundredths();
    // A journey film is shown unpaced, 20 frames within 30 hundredths. The paced film needs at
    // least 190 hundredths, 19 intervals at ten a second.
    playJourneyFilm(game, "trip");
    EXPECT_EQ(shown.size(), 20u);
    EXPECT_LE(machine.clock.hundredths() - start, 30u);  // a refresh a frame, no frame clock

    watchFrames();
    start = machine.clock.hundredths();
    playPacedFilm(game, "trip");
    EXPECT_EQ(shown.size(), 20u);
    EXPECT_GE(machine.clock.hundredths() - start, 190u);

    watchFrames();
    // playSkippableFilm answers true when the film ran out or was missing. This is the reverse of
    // FilmPlayer::playSkippable, which answers true when a key stopped it.
    EXPECT_TRUE(playSkippableFilm(game, "trip"));  // ran to its end
    EXPECT_EQ(shown.size(), 20u);
    EXPECT_TRUE(playSkippableFilm(game, "nosuchfilm"));  // a missing film counts as watched
    playJourneyFilm(game, "nosuchfilm");
    playPacedFilm(game, "nosuchfilm");
    // Missing films show no frame, so the count is still the 20 from the skippable run.
    EXPECT_EQ(shown.size(), 20u);
}

TEST_F(FilmActionsTest, AKeyDuringAnIntroFilmMakesItAnswerFalse) {
    // The scripted esc stops the intro after three frames.
    script("3 key esc\n");
    Game game("zeph", 1, 0);
    writeFilm("intro1", countingFilm(20).bytes());
    watchFrames();
    EXPECT_FALSE(playSkippableFilm(game, "intro1"));
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(FilmActionsTest, AFilmBeforeTheScenesFirstFrameKeepsItsColours) {
    // The entry statement of a scene plays a film right after the panorama was loaded, while
    // its 8-bit palette still waits for the first frame.
    script("1000 key x\n");
    Game game("zeph", 1, 0);
    // Every entry is 200 in 8 bits, which the registers hold as 50. paletteChanged says the
    // panorama's palette is still to be installed.
    for (std::uint32_t i = 0; i < 256; ++i) {
        game.screen.palette()[i] = {200, 200, 200};
    }
    game.paletteChanged = 1;
    FlicFile file = countingFilm(2);
    file.frames[0].insert(file.frames[0].begin(), testing_support::colour256({{2, {252, 128, 4}}}));
    writeFilm("arrive", file.bytes());
    playSkippableFilm(game, "arrive");
    // The scene's first frame.
    if (game.paletteChanged != 0) {
        game.screen.setPalette(0);
    }
    game.screen.compose(game.panoramaPixels, 0, 0, *defaultIcon());
    const auto& dac = machine.vga.dac();
    EXPECT_EQ((std::array<std::uint8_t, 3>{dac[6], dac[7], dac[8]}),
              (std::array<std::uint8_t, 3>{63, 32, 1}));  // the film's red, green, blue
    EXPECT_EQ(dac[0], 50);  // entries the film leaves alone keep the panorama's colour
}

}  // namespace
}  // namespace engine
