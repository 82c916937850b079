#include "platform/sound/sdl_sound_kit.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "tests/support/drive_c.h"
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

    testing_support::TempDirectory disk;
    dos::FileSystem files{testing_support::driveCAt(disk.path())};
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

TEST_F(SdlKitTest, ThePlayersLevelScalesWhatIsPlaying) {
    EXPECT_EQ(SdlSoundKit::gain(100), 1.0f);
    EXPECT_EQ(SdlSoundKit::gain(0), 0.0f);
    EXPECT_FLOAT_EQ(SdlSoundKit::gain(50), 0.25f);
    EXPECT_EQ(SdlSoundKit::gain(150), 1.0f);

    disk.write("DIG.INI", "driver = sdl\n");
    SdlSoundKit kit(files);
    Driver driver = kNoDriver;
    ASSERT_EQ(kit.installDigitalDriver(driver), install::installed);
    kit.setLevel(50);
    EXPECT_EQ(kit.level(), 50);
    const Sample sample = kit.allocateSample(driver);
    kit.initSample(sample);
    kit.setSampleType(sample, kFormat8BitMono, 0);
    kit.setSamplePlaybackRate(sample, 11025);
    const std::vector<std::uint8_t> loud(1378, 255);
    kit.loadSampleBuffer(sample, 0, loud.data(), 1378);
    kit.loadSampleBuffer(sample, 1, nullptr, 0);
    const auto start = std::chrono::steady_clock::now();
    while (kit.sampleStatus(sample) != status::done &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Some silence after it, so the last of the sound is in the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kit.shutdown();

    std::ifstream in(disk / "out.f32", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    float peak = 0;
    for (std::size_t at = 0; at + sizeof(float) <= bytes.size(); at += sizeof(float)) {
        float value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        peak = std::max(peak, value);
    }
    EXPECT_GT(peak, 0.2f);
    EXPECT_LT(peak, 0.3f);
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
    CapturedConsole errors;
    const ContextScope scope(Context{.errors = &errors});
    const std::string failedStart =
        "vrama: no sound: the system's default sound device cannot be opened (";
    {
        SdlSoundKit kit(files);
        Driver driver = kNoDriver;
        EXPECT_EQ(kit.installDigitalDriver(driver), install::driverFailed);
        EXPECT_EQ(kit.allocateSample(driver), kNoSample);
        kit.shutdown();  // what the game does after a failed start
        EXPECT_TRUE(errors.text().starts_with(failedStart)) << errors.text();
        EXPECT_TRUE(errors.text().ends_with("); the game runs silently\n")) << errors.text();
        EXPECT_EQ(std::count(errors.text().begin(), errors.text().end(), '\n'), 1);
        // A second try starts nothing twice: the kit's end stops it all.
        EXPECT_EQ(kit.installDigitalDriver(driver), install::driverFailed);
        EXPECT_EQ(kit.outputRate(), 0u);
        EXPECT_EQ(std::count(errors.text().begin(), errors.text().end(), '\n'), 2);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SdlKitTest, ANamedDeviceThatIsGoneGivesWayToTheDefaultOneAndSaysSo) {
    // The dummy driver has one device, the default, and knows no names.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    disk.write("DIG.INI", "driver = sdl\ndevice = USB Headset\n");
    CapturedConsole errors;
    const ContextScope scope(Context{.errors = &errors});
    SdlSoundKit kit(files);
    Driver driver = kNoDriver;
    ASSERT_EQ(kit.installDigitalDriver(driver), install::installed);
    EXPECT_TRUE(
        errors.text().starts_with("vrama: the sound device \"USB Headset\" cannot be "
                                  "opened ("))
        << errors.text();
    EXPECT_TRUE(errors.text().ends_with("); the system's default device stands in for it\n"))
        << errors.text();
    kit.shutdown();
}

// Standard error, written by this process, collected into a file while an object lives.
class StandardErrorCapture {
  public:
    explicit StandardErrorCapture(const std::string& path)
        : path_(path), saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~StandardErrorCapture() { restore(); }
    std::string text() {
        restore();
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }
    std::string path_;
    int saved_;
};

// ALSA with nothing to play on (here: a configuration without a default device, as on a machine
// without a sound card) prints its own lines about it; the terminal gets only ours.
TEST_F(SdlKitTest, OnlyOurLineReachesTheTerminalWhenAlsaHasNoDevice) {
    disk.write("empty.conf", "");
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("ALSA_CONFIG_PATH", (disk / "empty.conf").c_str(), 1);
    disk.write("DIG.INI", "driver = sdl\n");
    std::string printed;
    {
        StandardErrorCapture capture(disk / "stderr.txt");
        SdlSoundKit kit(files);
        Driver driver = kNoDriver;
        EXPECT_EQ(kit.installDigitalDriver(driver), install::driverFailed);
        kit.shutdown();
        printed = capture.text();
    }
    ::unsetenv("ALSA_CONFIG_PATH");
    EXPECT_TRUE(printed.starts_with("vrama: no sound: ")) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

}  // namespace
}  // namespace platform::sound
