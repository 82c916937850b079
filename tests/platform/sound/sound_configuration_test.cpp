#include "platform/sound/sound_configuration.h"

#include <gtest/gtest.h>

namespace platform::sound {
namespace {

using Driver = SoundConfiguration::Driver;

TEST(SoundConfiguration, ParsesTheSetUpLines) {
    struct Case {
        const char* text;
        std::optional<SoundConfiguration> expected;
    };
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
        EXPECT_EQ(error.empty(), c.expected.has_value()) << c.text;
    }
}

TEST(SoundConfiguration, WhatIsWrittenReadsBack) {
    for (const SoundConfiguration& configuration :
         {SoundConfiguration{Driver::sdl, ""}, SoundConfiguration{Driver::sdl, "USB Headset"},
          SoundConfiguration{Driver::none, ""}}) {
        std::string error;
        EXPECT_EQ(parseSoundConfiguration(formatSoundConfiguration(configuration), error),
                  configuration);
    }
}

}  // namespace
}  // namespace platform::sound
