// The start-up films: constructing the game plays "pubanim1", "presents" and "devanim" from the
// data directory, in that order, at 10 frames a second, and skips any that is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/state/game.h"
#include "tests/films/flic_writer.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

class IntroFilmsTest : public testing_support::GameFixture {
  protected:
    void SetUp() override { writeVerbIcons(); }

    // `frames` frames, all of one colour.
    void writeFilm(const std::string& name, int frames, std::uint8_t colour) {
        testing_support::FlicFile film;
        film.width = 320;
        film.height = 168;
        for (int i = 0; i < frames; ++i) {
            film.frames.push_back(
                {testing_support::byteRunChunk(testing_support::FlicPicture(320, 168, colour))});
        }
        disk.write("DATA/" + name + ".FLC", film.bytes());
    }
};

TEST_F(IntroFilmsTest, TheThreeFilmsPlayInOrderAndMissingOnesAreSkipped) {
    struct Case {
        bool pubanim1, presents, devanim;
        std::vector<int> shown;
    };
    // Each film's frames all carry one colour: pubanim1 two frames of 1, presents three of 2,
    // devanim one of 3. A missing film's run simply drops out of the sequence.
    const Case cases[] = {
        {true, true, true, {1, 1, 2, 2, 2, 3}},
        {false, true, true, {2, 2, 2, 3}},
        {true, false, true, {1, 1, 3}},
        {true, true, false, {1, 1, 2, 2, 2}},
        {false, false, false, {}},
    };
    for (const Case& c : cases) {
        for (const char* name : {"pubanim1", "presents", "devanim"}) {
            // Each case first removes the films of the case before, so only the films it writes
            // are on disk.
            std::remove((disk / (std::string("DATA/") + name + ".FLC")).c_str());
        }
        if (c.pubanim1) {
            writeFilm("pubanim1", 2, 1);
        }
        if (c.presents) {
            writeFilm("presents", 3, 2);
        }
        if (c.devanim) {
            writeFilm("devanim", 1, 3);
        }
        std::vector<int> shown;
        std::vector<std::uint32_t> times;
        machine.display.setObserver([&](const platform::Vga& vga, std::uint64_t) {
            // Samples the bottom-right pixel of the 320x168 film as placed on screen from row
            // kViewTop. Every pixel of a frame has its film's colour, so the sample tells which
            // film was showing.
            shown.push_back(vga.frameBuffer()[(kViewTop + 167) * platform::kScreenWidth + 319]);
            times.push_back(machine.clock.hundredths());
        });
        {
            // Constructing the game plays the films. The inner scope ends the game before the
            // observer is cleared.
            Game game("zeph", 1, 0);
            EXPECT_EQ(shown, c.shown);
            EXPECT_EQ(machine.vga.mode(), platform::kModeGraphics);
        }
        machine.display.setObserver({});
        // The gaps between all consecutive frames, across film boundaries too, must be 9 to 11
        // hundredths, which is 10 frames a second give or take one hundredth.
        for (std::size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], 9u) << "frame " << i;
            EXPECT_LE(times[i] - times[i - 1], 11u) << "frame " << i;
        }
    }
}

}  // namespace
}  // namespace engine
