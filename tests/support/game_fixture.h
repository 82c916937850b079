#pragma once
// A game on the headless machine: drive C: is a fresh directory with the installation directory
// C:\INST and the data directory C:\DATA, and icon files can be written into it.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/headless/headless_machine.h"
#include "tests/support/temp_directory.h"

namespace testing_support {

class GameFixture : public ::testing::Test {
  protected:
    GameFixture();
    ~GameFixture() override;

    // An icon file INST/<name>.MIC of one colour (255 for transparent), hot spot at its centre.
    void writeIcon(const std::string& name, int width, int height, std::uint8_t colour);
    // The nine verb icons, "default" and "invent", each a 1 x 1 icon of its own colour.
    void writeVerbIcons();
    // Colour of the 1 x 1 icon that writeVerbIcons gave `name`.
    static std::uint8_t iconColour(const std::string& name);
    void script(const std::string& text);

    TempDirectory disk;
    platform::CapturedConsole console;
    platform::HeadlessMachine machine;
};

}  // namespace testing_support
