/*
 * Exercises HeadlessSoundKit, which installs a digital driver from DIG.INI on a directory served
 * as drive C. It hands out a fixed number of samples and advances their playback by a VirtualClock
 * instead of a sound device. Clock values are hundredths of a second at kMixRate 11025, so each
 * hundredth is 110.25 mix frames. A sink set on the kit receives the mixed 16-bit frames; catchUp
 * pushes everything up to the current clock time. A driver must be installed before allocateSample
 * gives out samples.
 */
#include "platform/sound/headless_sound_kit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/clock/clock.h"
#include "platform/dos/file_system.h"
#include "platform/sound/wav_writer.h"
#include "tests/support/drive_c.h"
#include "tests/support/temp_directory.h"

namespace platform::sound {
namespace {

// Members are built in declaration order: disk before files, which reads its path, and clock and
// files before kit, which is given them. The 2 is how many samples the kit will hand out at once.
class HeadlessKitTest : public ::testing::Test {
  protected:
    void install() {
        disk.write("DIG.INI", "driver = sdl\n");
        ASSERT_EQ(kit.installDigitalDriver(driver), install::installed);
    }

    testing_support::TempDirectory disk;
    VirtualClock clock;
    dos::FileSystem files{testing_support::driveCAt(disk.path())};
    HeadlessSoundKit kit{clock, files, 2};
    Driver driver = kNoDriver;
};

TEST_F(HeadlessKitTest, InstallsFromTheSetUpFile) {
    struct Case {
        const char* file;
        std::string contents;
        int result;
    };
    // No file or a line without '=' gives noConfiguration, while "driver = none" is read but
    // fails. An extra device key is allowed, and a lower-case file name is still found. A
    // 5000-byte file of comments is refused for its size alone.
    const Case cases[] = {
        {nullptr, "", install::noConfiguration},
        {"DIG.INI", "driver = none\n", install::driverFailed},
        {"DIG.INI", "driver = sdl\ndevice = Some Card\n", install::installed},
        {"dig.ini", "driver = sdl\n", install::installed},
        {"DIG.INI", "sound blaster\n", install::noConfiguration},
        {"DIG.INI", std::string(5000, ';'), install::noConfiguration},  // too large
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file != nullptr ? c.contents.substr(0, 40) : "no file");
        // Both spellings are removed so that each case sees only its own file; remove failing on
        // an absent file is harmless here.
        std::remove((disk / "DIG.INI").c_str());
        std::remove((disk / "dig.ini").c_str());
        if (c.file != nullptr) {
            disk.write(c.file, c.contents);
        }
        Driver installed = kNoDriver;
        EXPECT_EQ(kit.installDigitalDriver(installed), c.result);
        // The handle is filled in only when the result is installed.
        EXPECT_EQ(installed != kNoDriver, c.result == install::installed);
        kit.shutdown();
    }
}

TEST_F(HeadlessKitTest, BuffersFreeAndSamplesEndOnTheClock) {
    install();
    const Sample sample = kit.allocateSample(driver);
    kit.initSample(sample);
    EXPECT_EQ(kit.sampleStatus(sample), status::done);
    EXPECT_EQ(kit.sampleBufferReady(sample), 0);
    const std::vector<std::uint8_t> bytes(1000, 128);
    kit.loadSampleBuffer(sample, 1, bytes.data(), 1000);  // not the free one: ignored
    EXPECT_EQ(kit.sampleStatus(sample), status::done);
    kit.loadSampleBuffer(sample, 0, bytes.data(), 1000);
    kit.loadSampleBuffer(sample, 1, bytes.data(), 500);
    // 110.25 frames a hundredth: buffer 0 is played at frame 1000, buffer 1 at frame 1500.
    struct Moment {
        std::uint32_t time;
        int status;
        int ready;
    };
    const Moment moments[] = {
        {0, status::playing, -1}, {9, status::playing, -1}, {10, status::playing, 0},
        {13, status::playing, 0}, {14, status::done, 0},
    };
    // Buffer 0 ends at frame 1000 and buffer 1 at 1500. At time 9 the kit is at 992.25 frames
    // (none free), at 10 it is at 1102.5 (buffer 0 free again), at 13 it is at 1433.25 (still
    // playing) and at 14 it is at 1543.5 (done).
    for (const Moment& m : moments) {
        clock.set(m.time);
        EXPECT_EQ(kit.sampleStatus(sample), m.status) << "at " << m.time;
        EXPECT_EQ(kit.sampleBufferReady(sample), m.ready) << "at " << m.time;
    }

    // A marked end: the rest plays out, then done, and no buffer takes data any more.
    kit.loadSampleBuffer(sample, 0, bytes.data(), 1000);
    // A zero-length load marks the end, so from here bufferReady stays at -1. Timing counts from
    // the load at time 14: 9 more hundredths is 992.25 frames, short of 1000, and 10 more is
    // 1102.5.
    kit.loadSampleBuffer(sample, 1, bytes.data(), 0);
    EXPECT_EQ(kit.sampleBufferReady(sample), -1);
    clock.set(14 + 9);
    EXPECT_EQ(kit.sampleStatus(sample), status::playing);
    clock.set(14 + 10);
    EXPECT_EQ(kit.sampleStatus(sample), status::done);
    EXPECT_EQ(kit.sampleBufferReady(sample), -1);

    kit.initSample(sample);
    kit.loadSampleBuffer(sample, 0, bytes.data(), 1000);
    kit.endSample(sample);
    // endSample stops at once with unplayed data left, which gives stopped rather than done; after
    // releaseSample the status is free.
    EXPECT_EQ(kit.sampleStatus(sample), status::stopped);
    EXPECT_EQ(kit.sampleBufferReady(sample), -1);
    kit.releaseSample(sample);
    EXPECT_EQ(kit.sampleStatus(sample), status::free);
}

TEST_F(HeadlessKitTest, ASampleAtAnotherRateTakesItsOwnTime) {
    install();
    const Sample sample = kit.allocateSample(driver);
    kit.setSamplePlaybackRate(sample, 2 * HeadlessSoundKit::kMixRate);
    const std::vector<std::uint8_t> bytes(2204, 255);  // 1102 frames at twice the mixing rate
    kit.loadSampleBuffer(sample, 0, bytes.data(), 2204);
    // At twice the rate the sample ends at mix frame 1102, so time 9 (992.25) is still playing and
    // time 10 (1102.5) is done.
    clock.set(9);
    EXPECT_EQ(kit.sampleStatus(sample), status::playing);
    clock.set(10);
    EXPECT_EQ(kit.sampleStatus(sample), status::done);
}

TEST_F(HeadlessKitTest, HandsOutOnlyItsSamplesAndOnlyWithADriver) {
    // Without an installed driver no sample is given; after it, two are, and a released one is
    // handed out again.
    EXPECT_EQ(kit.allocateSample(0), kNoSample);
    install();
    EXPECT_NE(kit.allocateSample(driver), kNoSample);
    const Sample second = kit.allocateSample(driver);
    EXPECT_NE(second, kNoSample);
    EXPECT_EQ(kit.allocateSample(driver), kNoSample);
    kit.releaseSample(second);
    EXPECT_EQ(kit.allocateSample(driver), second);
}

// Reads a little-endian 32-bit value, folding the bytes from at+3 down to at.
std::uint32_t read32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

TEST_F(HeadlessKitTest, TheWavFileHoldsTheMixAtTheRightSamples) {
    install();
    WavWriter wav;
    std::string error;
    ASSERT_TRUE(wav.open(disk / "out.wav", HeadlessSoundKit::kMixRate, error)) << error;
    kit.setSink([&](const std::int16_t* frames, std::size_t count) { wav.write(frames, count); });
    const Sample low = kit.allocateSample(driver);
    const Sample high = kit.allocateSample(driver);
    // 20 hundredths times 110.25 is frame 2205; at 21 the product is 2315.25, and the sound starts
    // at frame 2315.
    clock.set(20);  // frame 2205
    const std::vector<std::uint8_t> loud(300, 255);
    kit.loadSampleBuffer(low, 0, loud.data(), 300);
    clock.set(21);  // frame 2315: a second sound mixed over the first
    const std::vector<std::uint8_t> quiet(50, 64);
    kit.loadSampleBuffer(high, 0, quiet.data(), 50);
    clock.set(40);
    kit.catchUp();
    ASSERT_TRUE(wav.finish(error)) << error;

    std::ifstream in(disk / "out.wav", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 40 hundredths is 4410 mono 16-bit frames after the 44-byte WAV header; offsets 4, 24 and 40
    // hold the RIFF size, the sample rate and the data size.
    ASSERT_EQ(file.size(), 44u + 2 * 4410);
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    EXPECT_EQ(read32(file, 4), file.size() - 8);
    EXPECT_EQ(read32(file, 24), 11025u);
    EXPECT_EQ(read32(file, 40), 2u * 4410);
    for (std::size_t i = 0; i < 4410; ++i) {
        const auto sample =
            static_cast<std::int16_t>(static_cast<std::uint8_t>(file[44 + 2 * i]) |
                                      static_cast<std::uint8_t>(file[45 + 2 * i]) << 8);
        // An unsigned byte becomes (byte - 128) * 256, so 255 gives 32512 and 64 gives -16384, and
        // overlapping sounds add. The loud sound covers frames 2205 to 2504 and the quiet one 2315
        // to 2364; all other frames are silence.
        int expected = 0;
        if (i >= 2205 && i < 2505) {
            expected += 127 * 256;
        }
        if (i >= 2315 && i < 2365) {
            expected += -64 * 256;
        }
        ASSERT_EQ(sample, expected) << "frame " << i;
    }
}

}  // namespace
}  // namespace platform::sound
