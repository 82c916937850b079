/*
 * Sets up a game on drive C:, backed by a temporary directory, with the engine's installation and
 * data directories inside it, and writes icon files there in one colour each.
 */
#include "tests/support/game_fixture.h"

#include "engine/base/game_directories.h"
#include "engine/loop/input.h"
#include "tests/support/drive_c.h"

namespace testing_support {

namespace {

// Appends the value's four bytes low byte first, so 258 becomes 02 01 00 00.
void put32(std::string& bytes, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xff));
    }
}

const std::vector<std::string>& iconNames() {
    static const std::vector<std::string> names = {"default", "move", "invent",  "use",  "get",
                                                   "talk",    "drop", "examine", "load", "save"};
    return names;
}

}  // namespace

// `disk` is declared before `machine`, so its directory exists when drive C: is mounted on it.
GameFixture::GameFixture() : machine(driveCAt(disk.path()), console) {
    engine::installDirectory = "C:\\INST";
    engine::dataDirectory = "C:\\DATA";
    engine::startPosition = "str";
    engine::lastButtons = 0;
    // Writing the empty files makes write create both directories before any test needs them.
    disk.write("INST/.keep", "");
    disk.write("DATA/.keep", "");
}

GameFixture::~GameFixture() {
    engine::installDirectory = "";
    engine::dataDirectory = "";
}

// The header holds width, height and the hot spot at width/2, height/2, then one byte per pixel: a
// 1 x 1 icon is 17 bytes with hot spot 0, 0.
void GameFixture::writeIcon(const std::string& name, int width, int height, std::uint8_t colour) {
    std::string bytes;
    put32(bytes, width);
    put32(bytes, height);
    put32(bytes, width / 2);
    put32(bytes, height / 2);
    bytes.append(static_cast<std::size_t>(width * height), static_cast<char>(colour));
    disk.write("INST/" + name + ".MIC", bytes);
}

std::uint8_t GameFixture::iconColour(const std::string& name) {
    const auto& names = iconNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            // The colours are 200 to 209 in list order, clear of transparent 255; an unlisted name
            // gets 0.
            return static_cast<std::uint8_t>(200 + i);
        }
    }
    return 0;
}

void GameFixture::writeVerbIcons() {
    for (const std::string& name : iconNames()) {
        writeIcon(name, 1, 1, iconColour(name));
    }
}

void GameFixture::script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(machine.setScript(text, error)) << error;
}

}  // namespace testing_support
