#include "platform/sound/sound_configuration.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "platform/sound/sound_kit.h"
#include "tests/support/drive_c.h"
#include "tests/support/temp_directory.h"

namespace platform::sound {
namespace {

using Driver = SoundConfiguration::Driver;

TEST(SoundConfiguration, ParsesTheSetUpLines) {
    struct Case {
        const char* text;
        std::optional<SoundConfiguration> expected;
    };
    // A driver line is required, and both unknown keys and lines without '=' are refused. A device
    // value keeps '#' and ';' inside it, so only a line that begins with ';' is a comment.
    const Case cases[] = {
        {"driver = sdl\n", SoundConfiguration{Driver::sdl, ""}},
        {"; comment\r\n\r\ndriver=none\r\n", SoundConfiguration{Driver::none, ""}},
        {"driver = sdl\ndevice = HDA Intel #1; Analog\n",
         SoundConfiguration{Driver::sdl, "HDA Intel #1; Analog"}},
        {"device = x\n", std::nullopt},      // no driver
        {"driver = adlib\n", std::nullopt},  // unknown driver
        {"driver = sdl\nvolume = 3\n", std::nullopt},
        {"driver sdl\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parseSoundConfiguration(c.text, error), c.expected) << c.text;
        // The error string is filled exactly when parsing fails, and stays empty on success.
        EXPECT_EQ(error.empty(), c.expected.has_value()) << c.text;
    }
}

TEST(SoundConfiguration, WhatIsWrittenReadsBack) {
    for (const SoundConfiguration& configuration :
         {SoundConfiguration{Driver::sdl, ""}, SoundConfiguration{Driver::sdl, "USB Headset"},
          SoundConfiguration{Driver::none, ""}}) {
        std::string error;
        // The error string is not checked here, because any failure already shows as an empty
        // optional that differs from the configuration.
        EXPECT_EQ(parseSoundConfiguration(formatSoundConfiguration(configuration), error),
                  configuration);
    }
}

// Reading DIG.INI from C:\, a scratch directory, with the problems the kit would report captured.
class SetUpFileTest : public ::testing::Test {
  protected:
    testing_support::TempDirectory disk;
    dos::FileSystem files{testing_support::driveCAt(disk.path())};
    CapturedConsole errors;
    // Declared after errors, so it is destroyed first, and the context never points at a console
    // that is gone.
    ContextScope scope{Context{.errors = &errors}};
};

TEST_F(SetUpFileTest, LongCommentsAreReadAndOnlyAnAbsurdSizeIsRefused) {
    const std::string longComment = "; " + std::string(6000, 'x') + "\n";
    struct Case {
        std::string text;
        std::optional<SoundConfiguration> expected;
        const char* problem;  // "" for none
    };
    // The second case is exactly at the limit: 1048562 semicolons plus "\n" (1) plus "driver =
    // sdl\n" (13) make 1048576 bytes, which is accepted. The third case is 2097152 + 14 = 2097166
    // bytes, which is refused.
    const Case cases[] = {
        {longComment + "driver = none\n", SoundConfiguration{Driver::none, ""}, ""},
        {std::string(1024 * 1024 - 14, ';') + "\ndriver = sdl\n",
         SoundConfiguration{Driver::sdl, ""}, ""},
        {std::string(2 * 1024 * 1024, ';') + "\ndriver = sdl\n", std::nullopt,
         "C:\\DIG.INI: 2097166 bytes, too large for a sound set-up (at most 1048576)"},
        {"driver = adlib\n", std::nullopt,
         "C:\\DIG.INI: line 1: unknown driver 'adlib' (sdl or none)"},
    };
    for (const Case& c : cases) {
        disk.write("DIG.INI", c.text);
        // Starting from "stale" shows that the problem is always overwritten, and set to "" when
        // there is none.
        std::string problem = "stale";
        EXPECT_EQ(readSoundConfiguration(files, &problem), c.expected) << c.text.size();
        EXPECT_EQ(problem, c.problem);
    }
}

TEST_F(SetUpFileTest, AnUnusableFileIsNamedOnStandardErrorAndAMissingOneIsNot) {
    int refusal = -1;
    EXPECT_EQ(configurationToInstall(files, refusal), std::nullopt);
    EXPECT_EQ(refusal, install::noConfiguration);
    EXPECT_EQ(errors.text(), "");

    // Written in lower case yet reported as C:\DIG.INI, so the lookup through files does not
    // depend on case.
    disk.write("dig.ini", "volume = 11\n");
    EXPECT_EQ(configurationToInstall(files, refusal), std::nullopt);
    EXPECT_EQ(refusal, install::noConfiguration);
    // Unlike readSoundConfiguration's problem text, this line carries the program prefix and a
    // newline.
    EXPECT_EQ(errors.text(), "vrama: C:\\DIG.INI: line 1: unknown key 'volume'\n");
}

}  // namespace
}  // namespace platform::sound
