// Sound in a replay: a click plays an effect, and the WAV file of the run holds the sound's
// samples, unchanged and whole, from the moment of the frame after the click, with silence
// everywhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/language/scramble.h"
#include "tests/end_to_end/start_position_fixture.h"
#include "tests/support/child_process.h"

namespace end_to_end {
namespace {

using SoundReplay = StartPositionFixture;

TEST_F(SoundReplay, TheWavHoldsTheClickedEffectWholeFromTheNextFrame) {
    // Never 128, so every sample of the sound is heard; not one value, so order counts. Longer
    // than two of the sound system's 40 000-byte streaming buffers, so it is refilled while the
    // frames go on.
    std::string boom;
    for (int i = 0; i < 90001; ++i) {
        boom.push_back(static_cast<char>(129 + i % 97));
    }
    disk.write("INST/boom.RAW", boom);
    disk.write("INST/str.RCS", engine::scrambleText(R"(
reserved { } entry { } frame { }
object ( 7.5 , 0 , 7.5 , 167 , use ) when { } do { effect ( boom ) ; }
)"));
    constexpr int kClickFrame = 5;
    disk.write("input.txt", std::to_string(kClickFrame) + " click left\n200 key esc\n");
    const auto result =
        testing_support::runProgram(VRAMA_REPLAY_BINARY,
                                    {"--script", disk / "input.txt", "--wav", disk / "OUT/run.wav",
                                     "zeph", disk / "DATA", disk / "INST"},
                                    disk.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const std::vector<std::int16_t> samples = wavSamples(disk.read("OUT/run.wav"));
    const auto heard = [](std::int16_t s) { return s != 0; };
    const auto first = std::find_if(samples.begin(), samples.end(), heard);
    ASSERT_NE(first, samples.end()) << "the WAV is silent";
    const auto last = std::find_if(samples.rbegin(), samples.rend(), heard).base();
    EXPECT_EQ(last - first, static_cast<long>(boom.size()));

    // Game frame F waits for the frame clock's tick at 6 F hundredths and is shown at the next
    // retrace (retrace n at n x 100 / 70 hundredths); the next frame's first step hands the
    // clicked sound to the kit at that moment, which plays from there at 11 025 a second.
    int retrace = 0;
    while (retrace * 100 / 70 <= 6 * kClickFrame) {
        ++retrace;
    }
    const long start = static_cast<long>(retrace * 100 / 70) * 11025 / 100;
    EXPECT_EQ(first - samples.begin(), start);
    ASSERT_GE(samples.size(), static_cast<std::size_t>(start) + boom.size());
    for (std::size_t i = 0; i < boom.size(); ++i) {
        ASSERT_EQ(samples[static_cast<std::size_t>(start) + i],
                  (static_cast<std::uint8_t>(boom[i]) - 128) * 256)
            << "sample " << i;
    }
}

}  // namespace
}  // namespace end_to_end
