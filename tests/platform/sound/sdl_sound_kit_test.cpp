#include "platform/sound/sdl_sound_kit.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/dos/file_system.h"
#include "tests/support/temp_directory.h"

namespace platform::sound {
namespace {

// SDL's "disk" audio driver plays in real time into a file instead of a sound card, so the real
// backend runs here exactly as with a card: its own audio thread, the lock, the resampler.
class SdlKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (disk / "out.f32").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
    static dos::DriveTable driveC(const std::string& root) {
        dos::DriveTable drives;
        drives.mount('C', root);
        return drives;
    }

    testing_support::TempDirectory disk;
    dos::FileSystem files{driveC(disk.path())};
};

TEST_F(SdlKitTest, PlaysASampleToItsEndOnTheDevice) {
    disk.write("DIG.INI", "driver = sdl\n");
    SdlSoundKit kit(files);
    kit.startup();
    Driver driver = kNoDriver;
    ASSERT_EQ(kit.installDigitalDriver(driver), install::installed);
    const unsigned rate = kit.outputRate();
    ASSERT_GT(rate, 0u);
    const Sample sample = kit.allocateSample(driver);
    ASSERT_NE(sample, kNoSample);
    kit.initSample(sample);
    kit.setSampleType(sample, kFormat8BitMono, 0);
    kit.setSamplePlaybackRate(sample, 11025);

    // A quarter of a second in two buffers, then the end mark.
    const std::vector<std::uint8_t> loud(1378, 255);
    kit.loadSampleBuffer(sample, 0, loud.data(), 1378);
    kit.loadSampleBuffer(sample, 1, loud.data(), 1378);
    EXPECT_EQ(kit.sampleStatus(sample), status::playing);
    const auto start = std::chrono::steady_clock::now();
    bool ended = false;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        if (const int free = kit.sampleBufferReady(sample); free >= 0) {
            kit.loadSampleBuffer(sample, free, nullptr, 0);
        }
        if (kit.sampleStatus(sample) == status::done) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(ended);
    EXPECT_GT(seconds, 0.2) << "done before it could have been heard";
    kit.releaseSample(sample);
    EXPECT_EQ(kit.sampleStatus(sample), status::free);
    kit.shutdown();

    // The device got the sound at full level: a quarter second's worth of frames near 1.0.
    std::ifstream in(disk / "out.f32", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t loudFrames = 0;
    for (std::size_t at = 0; at + sizeof(float) <= bytes.size(); at += sizeof(float)) {
        float value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        loudFrames += value > 0.9f ? 1 : 0;
    }
    const double expected = 2756.0 / 11025 * rate;
    EXPECT_NEAR(static_cast<double>(loudFrames), expected, expected * 0.05);
}

TEST_F(SdlKitTest, NoneMeansSilence) {
    disk.write("DIG.INI", "driver = none\n");
    SdlSoundKit kit(files);
    Driver driver = kNoDriver;
    EXPECT_EQ(kit.installDigitalDriver(driver), install::driverFailed);
    EXPECT_EQ(kit.allocateSample(driver), kNoSample);
}

TEST_F(SdlKitTest, ADeviceThatWillNotOpenMeansSilenceAndAudioStopsWithTheKit) {
    // The disk driver cannot write its output into a directory, so no device opens.
    ::setenv("SDL_DISKAUDIOFILE", disk.path().c_str(), 1);
    disk.write("DIG.INI", "driver = sdl\n");
    {
        SdlSoundKit kit(files);
        Driver driver = kNoDriver;
        EXPECT_EQ(kit.installDigitalDriver(driver), install::driverFailed);
        EXPECT_EQ(kit.allocateSample(driver), kNoSample);
        kit.shutdown();  // what the game does after a failed start
        // A second try starts nothing twice: the kit's end stops it all.
        EXPECT_EQ(kit.installDigitalDriver(driver), install::driverFailed);
        EXPECT_EQ(kit.outputRate(), 0u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace platform::sound
