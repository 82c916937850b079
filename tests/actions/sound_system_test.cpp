/*
 * Tests the engine's sound system on the sound fixture. It covers how effects and voices share the
 * channels, streaming a file through two alternating buffers, stopping, missing files, samples the
 * kit ends or frees, playing without a driver, the start observer, reporting missing files, and
 * the fatal end when no usable DIG.INI is found. Most tests play sounds by their C:\INST paths and
 * drive time with `frame()` or by setting the virtual clock directly. They then check the
 * channels, the recording kit's loads and held-sample count, and the mixed output.
 */
#include "engine/actions/sound_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/actions/media.h"
#include "engine/state/game.h"
#include "platform/console/console.h"
#include "platform/missing_file_reporter.h"
#include "platform/video/vga.h"
#include "tests/actions/sound_fixture.h"
#include "tests/support/child_process.h"

namespace engine {
namespace {

using testing_support::RecordingKit;
using testing_support::SoundFixture;
using Load = RecordingKit::Load;

constexpr std::size_t kLong = 100000;  // long enough to play through every test

// Adds nothing to the fixture and gives these tests a shared suite name.
class SoundSystemTest : public SoundFixture {};

// One sequence of plays, each followed by a frame, and what the channels should hold after the
// last one. An empty name means the channel should be empty, and its isVoice is then not checked.
struct ChannelCase {
    const char* name;
    std::vector<std::pair<std::string, int>> plays;  // name, isVoice
    std::vector<std::string> channels;               // what each channel holds afterwards
    std::vector<int> voices;                         // each channel's isVoice
};

TEST_F(SoundSystemTest, ChannelRules) {
    // Worked example for the fourth case: v1, e1, v2 and e2 take channels 0 to 3. v3 replaces the
    // lowest effect, e1 on channel 1, and v4 replaces e2 on channel 3. v5 finds only voices and
    // stays silent, which gives {v1, v3, v2, v4}.
    const std::vector<ChannelCase> cases = {
        {"five effects: the fifth is silent",
         {{"e1", 0}, {"e2", 0}, {"e3", 0}, {"e4", 0}, {"e5", 0}},
         {"e1", "e2", "e3", "e4"},
         {0, 0, 0, 0}},
        {"a voice takes the lowest effect's channel",
         {{"e1", 0}, {"e2", 0}, {"e3", 0}, {"e4", 0}, {"v1", 1}},
         {"v1", "e2", "e3", "e4"},
         {1, 0, 0, 0}},
        {"four voices: the fifth is silent",
         {{"v1", 1}, {"v2", 1}, {"v3", 1}, {"v4", 1}, {"v5", 1}},
         {"v1", "v2", "v3", "v4"},
         {1, 1, 1, 1}},
        {"voices take effects lowest first, never another voice",
         {{"v1", 1}, {"e1", 0}, {"v2", 1}, {"e2", 0}, {"v3", 1}, {"v4", 1}, {"v5", 1}},
         {"v1", "v3", "v2", "v4"},
         {1, 1, 1, 1}},
        {"a sound already playing is not started again",
         {{"e1", 0}, {"e1", 0}, {"e1", 1}, {"e2", 0}},
         {"e1", "e2", "", ""},
         {0, 0, 0, 0}},
    };
    // Every sound is long enough that none ends by itself during a case.
    for (const char* name : {"e1", "e2", "e3", "e4", "e5", "v1", "v2", "v3", "v4", "v5"}) {
        writeSound(name, kLong);
    }
    // The cases run one after another on the same sound system. Each ends with stopAll and a
    // frame, so the next case starts with idle channels and no samples held.
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, isVoice] : c.plays) {
            sound().play(path(name), isVoice);
            // The frame after each play lets the channel reach the streaming state before the next
            // play competes for channels.
            frame();
        }
        for (int i = 0; i < SoundSystem::kChannels; ++i) {
            const SoundChannel& channel = sound().channel(i);
            EXPECT_EQ(channel.path, c.channels[i].empty() ? String() : path(c.channels[i]))
                << "channel " << i;
            if (!c.channels[i].empty()) {
                EXPECT_EQ(channel.isVoice, c.voices[i]) << "channel " << i;
                EXPECT_EQ(channel.state, SoundChannel::kStreaming) << "channel " << i;
            }
        }
        // isPlaying is 1 only for names that hold a channel, so a play that was silenced reads 0,
        // for example e5 in the first case.
        for (const auto& [name, isVoice] : c.plays) {
            const bool held =
                std::find(c.channels.begin(), c.channels.end(), name) != c.channels.end();
            EXPECT_EQ(sound().isPlaying(path(name)), held ? 1 : 0) << name;
        }
        sound().stopAll();
        frame();
        // Every sample allocated during the case must have been released by the stop and the
        // service after it.
        EXPECT_EQ(kit.samplesHeld, 0);
    }
}

TEST_F(SoundSystemTest, StreamsTheFileInBuffersAndEndsWithAnEmptyLoad) {
    const std::int32_t size = sound().bufferSize();
    // The cases' byte counts are built from this size, so it must be the known smallest buffer.
    ASSERT_EQ(size, SoundSystem::kSmallestBuffer);
    const auto B = static_cast<std::uint32_t>(size);
    struct Case {
        const char* name;
        std::uint32_t bytes;
        std::vector<std::uint32_t> loads;  // byte counts, in order
    };
    // Each entry lists the byte counts of the buffer loads, and a closing 0 is the empty load that
    // marks the end.
    const std::vector<Case> cases = {
        {"exact multiple of the buffer", 3 * B, {B, B, B, 0}},
        {"shorter than one buffer", 1000, {1000, 0}},
        // The last byte is played before the next service could mark the end: the kit has
        // run out, which ends the sample as well.
        {"one byte more than a buffer", B + 1, {B, 1}},
        {"empty file", 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only this case's loads are compared.
        kit.loads.clear();
        writeSound("s", c.bytes);
        const std::uint32_t base = machine.clock.hundredths();
        // This sound's output must begin at the mixed frame that matches the time of the first
        // service.
        const std::uint64_t start = platform::sound::HeadlessSoundKit::frameAt(base);
        sound().play(path("s"), 0);
        // The frame loop: the sound plays from the first service on; the channel goes idle at
        // the first service after the kit has played the last byte.
        std::uint32_t idleAt = 0;
        // Steps the clock 6 hundredths at a time, capped at 2000 so a channel that never ends
        // cannot loop forever. idleAt keeps the time of the service that found the sound finished.
        for (std::uint32_t t = base; t < base + 2000 && sound().isPlaying(path("s")) != 0; t += 6) {
            machine.clock.set(t);
            sound().service();
            idleAt = t;
        }
        EXPECT_EQ(sound().isPlaying(path("s")), 0);
        // An empty file ends at the second service, when the kit reports the empty stream done.
        std::uint32_t expected = base;
        // expected is the first 6-hundredth step from base at which the kit has mixed all of the
        // file's bytes.
        while (platform::sound::HeadlessSoundKit::frameAt(expected) < start + c.bytes) {
            expected += 6;
        }
        EXPECT_EQ(idleAt, c.bytes == 0 ? base + 6 : expected);
        std::vector<std::uint32_t> counts;
        for (const Load& load : kit.loads) {
            counts.push_back(load.bytes);
        }
        EXPECT_EQ(counts, c.loads);
        for (std::size_t i = 0; i < kit.loads.size(); ++i) {
            // Loads alternate between buffers 0 and 1. For the exact-multiple case the four loads
            // go to buffers 0, 1, 0, 1, with the empty load on buffer 1.
            EXPECT_EQ(kit.loads[i].buffer, static_cast<int>(i % 2)) << "load " << i;
        }
        // Exactly the file's bytes were heard, from the moment of the first service on.
        headless.catchUp();
        std::size_t loud = 0;
        // Every nonzero frame must follow the one before it with no gap. Checking its offset from
        // start against the count so far catches both a gap and a late start.
        for (std::size_t i = start; i < mixed.size(); ++i) {
            if (mixed[i] != 0) {
                EXPECT_EQ(i - start, loud) << "a gap or a late start";
                // The default byte 200, taken as unsigned 8-bit audio centred on 128 and scaled to
                // 16 bits, gives 72 × 256 = 18432.
                EXPECT_EQ(mixed[i], (200 - 128) * 256);
                ++loud;
            }
        }
        EXPECT_EQ(loud, c.bytes);
        EXPECT_EQ(kit.samplesHeld, 0);
        // Once the sound has ended the channel's file is closed.
        EXPECT_EQ(sound().channel(0).file, -1);
    }
}

TEST_F(SoundSystemTest, StopIsPlayingAndStopAll) {
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        writeSound(name, kLong);
    }
    // a takes channel 0 as an effect and b takes channel 1 as a voice.
    sound().play(path("a"), 0);
    sound().play(path("b"), 1);
    frame();
    EXPECT_EQ(sound().isPlaying(path("b")), 1) << "a voice counts as playing";

    sound().stop(engine::String("C:\\INST\\b.raw"));  // names compare exactly
    EXPECT_EQ(sound().isPlaying(path("b")), 1);
    sound().stop(path("b"));  // stops a voice as well as an effect
    EXPECT_EQ(sound().isPlaying(path("b")), 0);
    // Stopping b released its sample at once, so only a's sample is still held.
    EXPECT_EQ(kit.samplesHeld, 1);

    // Until the next service the stopped channel is still taken.
    for (const char* name : {"c", "d", "e"}) {
        // c and d take channels 2 and 3. e finds no free channel because channel 1 is still taken,
        // so e is silent.
        sound().play(path(name), 0);
    }
    EXPECT_EQ(sound().isPlaying(path("e")), 0);
    frame();
    EXPECT_EQ(sound().channel(1).state, SoundChannel::kIdle);
    // After the service, channel 1 is idle and e gets it.
    sound().play(path("e"), 0);
    EXPECT_EQ(sound().channel(1).path, path("e"));

    // stopAll releases every sample straight away. The channels become idle only at the next
    // service.
    sound().stopAll();
    for (const char* name : {"a", "c", "d", "e"}) {
        EXPECT_EQ(sound().isPlaying(path(name)), 0) << name;
    }
    EXPECT_EQ(kit.samplesHeld, 0);
    frame();
    for (int i = 0; i < SoundSystem::kChannels; ++i) {
        EXPECT_EQ(sound().channel(i).state, SoundChannel::kIdle);
        EXPECT_EQ(sound().channel(i).file, -1);
    }
    // After it ends, the same sound plays again.
    sound().play(path("a"), 0);
    EXPECT_EQ(sound().isPlaying(path("a")), 1);
}

// A missing file behaves like the empty-file case: it counts as playing at once, gets one empty
// load on buffer 0 of sample 0, and is finished after the second frame.
TEST_F(SoundSystemTest, AMissingFileIsAnEmptySound) {
    sound().play(path("nothere"), 0);
    EXPECT_EQ(sound().isPlaying(path("nothere")), 1);
    frame();
    frame();
    EXPECT_EQ(sound().isPlaying(path("nothere")), 0);
    EXPECT_EQ(kit.loads, (std::vector<Load>{{0, 0, 0}}));
    EXPECT_EQ(kit.samplesHeld, 0);
}

TEST_F(SoundSystemTest, ASampleTheKitStopsOrFreesGivesBackEverythingAtTheNextService) {
    writeSound("a", kLong);
    struct Case {
        const char* name;
        // With 0 frames the kit's sample is ended before any service has run.
        int framesFirst;  // 0: still starting, 1: streaming
        bool freeIt;      // else ended
    };
    const Case cases[] = {
        {"ended while starting", 0, false},
        {"ended while streaming", 1, false},
        {"freed while streaming", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound().play(path("a"), 0);
        for (int i = 0; i < c.framesFirst; ++i) {
            frame();
        }
        const SoundChannel& channel = sound().channel(0);
        const int file = channel.file;
        ASSERT_NE(file, -1);
        // The test calls the headless kit directly, past the recording kit, so samplesHeld is not
        // lowered. That is why it is reset by hand at the end of each case.
        headless.endSample(channel.sample);
        if (c.freeIt) {
            headless.releaseSample(channel.sample);
        }
        frame();
        EXPECT_EQ(channel.state, SoundChannel::kIdle);
        EXPECT_EQ(channel.sample, platform::sound::kNoSample);
        // invalidHandle shows the sound system has already closed the file.
        EXPECT_EQ(machine.files.close(file), platform::dos::Error::invalidHandle) << "left open";
        EXPECT_TRUE(channel.buffers[0].empty() && channel.buffers[1].empty());
        EXPECT_EQ(sound().isPlaying(path("a")), 0);
        // Getting handle 0 back proves the system released it. Allocating and then releasing it
        // leaves the kit ready for the next case.
        EXPECT_EQ(headless.allocateSample(0), 0) << "the sample handle was not given back";
        headless.releaseSample(0);
        kit.samplesHeld = 0;
    }
}

// Gives the kit a single sample handle, so a second play gets no sample.
class FewSamples : public SoundFixture {
  protected:
    FewSamples() : SoundFixture(1) {}
};

TEST_F(FewSamples, AChannelWithoutASampleGivesBackItsFileAndBuffers) {
    writeSound("a", kLong);
    writeSound("b", kLong);
    sound().play(path("a"), 0);
    sound().play(path("b"), 0);  // the kit has no second sample
    const SoundChannel& second = sound().channel(1);
    // Even without a sample, the channel is taken with its file open and counts as playing until
    // the next service gives everything back.
    ASSERT_EQ(second.sample, platform::sound::kNoSample);
    const int file = second.file;
    ASSERT_NE(file, -1);
    EXPECT_EQ(sound().isPlaying(path("b")), 1);

    frame();
    EXPECT_EQ(sound().isPlaying(path("b")), 0);
    EXPECT_EQ(second.state, SoundChannel::kIdle);
    EXPECT_EQ(second.file, -1);
    EXPECT_EQ(machine.files.close(file), platform::dos::Error::invalidHandle) << "left open";
    EXPECT_TRUE(second.buffers[0].empty() && second.buffers[1].empty());
    // The first sound, which does have a sample, keeps playing.
    EXPECT_EQ(sound().isPlaying(path("a")), 1);
}

TEST_F(SoundSystemTest, WithoutADriverTheGameIsSilent) {
    // The driver setting is written before this test's first `sound()` call.
    disk.write("DIG.INI", "driver = none\n");
    writeSound("a", kLong);
    EXPECT_EQ(sound().enabled(), 0);
    sound().play(path("a"), 0);
    sound().play(path("a"), 1);
    frame();
    EXPECT_EQ(sound().isPlaying(path("a")), 0);
    sound().stop(path("a"));
    sound().stopAll();
    EXPECT_TRUE(kit.loads.empty());
    EXPECT_EQ(kit.samplesHeld, 0);
    EXPECT_EQ(headless.allocateSample(0), platform::sound::kNoSample) << "the kit was shut down";
}

TEST_F(SoundSystemTest, TellsTheHostWhichSoundsStartHeardOrNot) {
    writeSound("a", kLong);
    writeSound("b", kLong);
    for (const char* driver : {"sdl", "none"}) {
        SCOPED_TRACE(driver);
        disk.write("DIG.INI", std::string("driver = ") + driver + "\n");
        // Ends the sound system so the next `sound()` call starts a new one with the driver just
        // written.
        endSoundSystem();
        std::vector<std::string> started;
        setSoundStartObserver([&](const String& path) { started.emplace_back(path.view()); });
        sound().play(path("a"), 0);
        sound().play(path("b"), 1);
        frame();
        // With sdl, a is still on a channel and this play starts nothing. With none, no channel
        // holds it, so the observer sees a again.
        sound().play(path("a"), 0);  // heard, it is still playing: nothing starts
        std::vector<std::string> expected = {path("a").text(), path("b").text()};
        if (std::string(driver) == "none") {
            // Unheard, every play starts the sound anew.
            expected.emplace_back(path("a").text());
        }
        EXPECT_EQ(started, expected);
        setSoundStartObserver({});
    }
    endSoundSystem();
}

TEST_F(SoundSystemTest, AMissingSoundIsNamedOnceWithOrWithoutADevice) {
    // Over three rounds, gone is played as an effect and as a voice and under a second spelling.
    // Each driver must still report it exactly once, using the first spelling.
    writeSound("here", kLong);
    for (const char* driver : {"sdl", "none"}) {
        SCOPED_TRACE(driver);
        engine::endSoundSystem();
        disk.write("DIG.INI", std::string("driver = ") + driver + "\n");
        std::ostringstream named;
        platform::MissingFileReporter reporter(named, "vrama: ");
        platform::context().missingFiles = &reporter;
        for (int i = 0; i < 3; ++i) {
            sound().play(path("here"), 0);
            sound().play(path("gone"), i % 2);
            sound().play(String("c:/inst/GONE.raw"), 0);
            frame();
            frame();
        }
        platform::context().missingFiles = nullptr;
        EXPECT_EQ(named.str(),
                  "vrama: cannot open game file \"C:\\INST\\gone.RAW\": file not found\n");
        sound().stopAll();
    }
}

// Prints the video mode in force with each text, to show that the message comes in text mode.
class ModeConsole final : public platform::Console {
  public:
    explicit ModeConsole(const platform::Vga& vga) : vga_(vga) {}
    void write(std::string_view text) override {
        // The mode is printed as two hex digits. The expected 03 is the text mode the error has to
        // appear in.
        std::printf("[mode %02x] %.*s", vga_.mode(), static_cast<int>(text.size()), text.data());
        std::fflush(stdout);
    }

  private:
    const platform::Vga& vga_;
};

TEST_F(SoundSystemTest, WithoutTheSetUpFileTheGameEnds) {
    // One case has no DIG.INI at all. The other names a driver that is neither sdl nor none.
    for (const char* contents : {"", "driver = pcspeaker\n"}) {
        SCOPED_TRACE(contents);
        if (*contents == '\0') {
            std::remove((disk / "DIG.INI").c_str());
        } else {
            disk.write("DIG.INI", contents);
        }
        // The machine starts in graphics mode, so the output shows the switch back to text mode
        // before the message.
        machine.vga.setMode(platform::kModeGraphics);
        // Runs in a child process because the game ends the process. Exit code 255 and the missing
        // "still running" line both show that.
        const auto result = testing_support::runInChild([&] {
            ModeConsole console(machine.vga);
            platform::context().console = &console;
            sound();
            std::printf("still running\n");
        });
        EXPECT_EQ(result.exitCode, 255);
        EXPECT_EQ(result.output,
                  "[mode 03] error: run SETSOUND.EXE to select an appropriate digital audio "
                  "driver\n");
    }
}

TEST_F(SoundSystemTest, ScriptNamesReachTheSoundSystem) {
    writeVerbIcons();
    writeSound("bell", kLong);
    Game game("zeph", 1, 0);
    // Whatever the new game left playing is stopped and serviced away, and the log is cleared, so
    // only bell's loads are counted.
    stopAllSounds();
    serviceSound();
    kit.loads.clear();
    playSound(game, "bell", true);
    EXPECT_TRUE(soundIsPlaying(game, "bell"));
    // The script name bell becomes the path C:\INST\bell.RAW.
    EXPECT_EQ(sound().channel(0).path, "C:\\INST\\bell.RAW");
    EXPECT_EQ(sound().channel(0).isVoice, 1);
    serviceSound();
    // The first service fills both buffers.
    EXPECT_EQ(kit.loads.size(), 2u);
    stopSound(game, "bell");
    EXPECT_FALSE(soundIsPlaying(game, "bell"));
    playSound(game, "bell", false);
    stopAllSounds();
    EXPECT_FALSE(soundIsPlaying(game, "bell"));
}

}  // namespace
}  // namespace engine
