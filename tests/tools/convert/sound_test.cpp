// Sounds keep their pitch and length on the way to the game's rate and format, and come back
// unchanged from .RAW to WAV.

#include "tests/tools/convert/convert_fixture.h"
#include "tools/convert/file_bytes.h"
#include "tools/convert/sound_file.h"

namespace tools::convert::fixtures {
namespace {

struct ToneCase {
    int rate;
    int channels;
    int bits;
};

void PrintTo(const ToneCase& tone, std::ostream* out) {
    *out << tone.rate << " Hz, " << tone.channels << " channels, " << tone.bits << " bits";
}

class SoundConversion : public ConvertTest, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(SoundConversion, ToneKeepsItsFrequencyAndLength) {
    const ToneCase tone = GetParam();
    directory.write("tone.wav", toneWav(440, 0.5, tone.rate, tone.channels, tone.bits));
    const auto made = convert({"wav-to-raw", path("tone.wav"), path("TONE.RAW")});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string raw = readFileBytes(path("TONE.RAW"));
    EXPECT_NEAR(double(raw.size()), 11025 * 0.5, 1.0);
    EXPECT_NEAR(measuredFrequency(raw, 11025), 440.0, 1.0);
    // The sine reaches 0.8 of full scale: about 128 +/- 102, nothing clipped or lost.
    const auto [low, high] = std::minmax_element(raw.begin(), raw.end(), [](char a, char b) {
        return static_cast<std::uint8_t>(a) < static_cast<std::uint8_t>(b);
    });
    EXPECT_NEAR(static_cast<std::uint8_t>(*low), 128 - 102, 3);
    EXPECT_NEAR(static_cast<std::uint8_t>(*high), 128 + 102, 3);

    ASSERT_EQ(convert({"raw-to-wav", path("TONE.RAW"), path("back.wav")}).exitCode, 0);
    const Sound back = decodeWav(readFileBytes(path("back.wav")), "back.wav");
    EXPECT_EQ(back.rate, 11025);
    ASSERT_EQ(back.samples.size(), raw.size());
    EXPECT_EQ(toGameSound(back), raw);
}

TEST_F(ConvertTest, WavCutShortIsRefusedButAStreamedOneIsRead) {
    const std::string whole = toneWav(440, 0.5, 22050, 1, 16);
    directory.write("cut.wav", whole.substr(0, 1000));
    const auto cut = convert({"wav-to-raw", path("cut.wav"), path("CUT.RAW")});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_NE(cut.output.find("cut.wav is cut short"), std::string::npos) << cut.output;
    EXPECT_FALSE(exists("CUT.RAW"));

    // A writer that could not seek back leaves 0 or all ones as the data size: the sound is
    // what the file holds.
    for (const std::uint32_t placeholder : {0u, 0xffffffffu}) {
        std::string streamed = whole;
        const std::size_t sizeAt = streamed.find("data") + 4;
        for (int i = 0; i < 4; ++i) {
            streamed[sizeAt + std::size_t(i)] = static_cast<char>(placeholder >> (8 * i));
        }
        directory.write("streamed.wav", streamed);
        const auto read = convert({"wav-to-raw", path("streamed.wav"), path("STREAM.RAW")});
        ASSERT_EQ(read.exitCode, 0) << read.output;
        EXPECT_NEAR(double(readFileBytes(path("STREAM.RAW")).size()), 11025 * 0.5, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, SoundConversion,
                         ::testing::Values(ToneCase{44100, 2, 16}, ToneCase{48000, 1, 32},
                                           ToneCase{22050, 1, 16}, ToneCase{11025, 1, 16},
                                           ToneCase{8000, 2, 16}));

}  // namespace
}  // namespace tools::convert::fixtures
