// Writes the seed corpora, fuzz/corpus/<target>/, with the project's own writers: the test
// writers for GIF, FLIC and TGA files, the engine for saved games and scripts, the coder for
// compressed files. Run again after a format changes:
//     build-fuzz/fuzz/fuzz_corpus_writer fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/media.h"
#include "engine/language/scramble.h"
#include "fuzz/support/fuzz_game.h"
#include "fuzz/support/fuzz_machine.h"
#include "fuzz/support/memory_streams.h"
#include "install/lzss/bit_file.h"
#include "install/lzss/encoder.h"
#include "platform/sound/sound_configuration.h"
#include "tests/films/sample_films.h"
#include "tests/install/tga_fixture.h"
#include "tests/platform/image/gif_encoder.h"

using namespace std::string_literals;

namespace {

// main sets this once, before any seed call. Each target gets its own directory under it.
std::filesystem::path outputRoot;

// Missing directories are created. An existing file of the same name is truncated and rewritten,
// and binary mode keeps the bytes exactly as given.
void seed(const std::string& target, const std::string& name, const std::string& bytes) {
    const std::filesystem::path directory = outputRoot / target;
    std::filesystem::create_directories(directory);
    std::ofstream out(directory / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// When the file is missing the stream fails, and the empty iterator range gives an empty string.
std::string readHost(const std::string& relative) {
    std::ifstream in(fuzz::FuzzMachine::get().root() + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only the low 16 bits are written, low byte first. le16(0x1234) gives 0x34 then 0x12, and
// le32(0xFFFF0001) gives 01 00 FF FF.
std::string le16(std::uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
}
std::string le32(std::uint32_t v) {
    return le16(v & 0xffff) + le16(v >> 16);
}

void scripts() {
    seed("script_rcs", "objects.RCS",
         engine::scrambleText(
             "reserved { %r = 1; } 42 { %e = 2; } ; { %f = 3; }\n"
             "object ( 0 , 0 , 90 , 167 , door ) when { } do { %door = 1; }\n"
             "object ( 350 , 10 , 10 , 20 , lamp ) when { %door == 1 } do { %lamp = 1; }\n"));
    seed("script_rcs", "actions.RCS",
         engine::scrambleText(
             "reserved { } entry { if %door == 1 { turn(90); } #t = 30; effect(a); }\n"
             "frame { if #t == 0 { position(hall); } }\n"
             "object ( 10 , 20 , 40 , 100 , get ) when { %lamp != 2 } do {\n"
             "  journey(7.5,f,7.5,p); own(key); load(x); end(); }\n"));
}

// Each pixel's colour index is its column / 96, so 1536 columns make 16 bands of 96, one for each
// of the 16 colours. Column 200, for example, gets index 2.
void panoramas() {
    using platform::image::fixtures::GifPicture;
    GifPicture whole;
    whole.screenWidth = 1536;
    whole.screenHeight = 168;
    whole.globalColours = platform::image::fixtures::distinctColours(16);
    whole.frames.push_back({0, 0, 1536, 168, false, {}, {}});
    whole.frames[0].pixels.resize(1536 * 168);
    for (std::size_t i = 0; i < whole.frames[0].pixels.size(); ++i) {
        whole.frames[0].pixels[i] = static_cast<std::uint8_t>((i % 1536) / 96);
    }
    seed("panorama_gif", "stripes.BOB", platform::image::fixtures::encodeGif(whole));

    // A 16 by 8 frame at (4, 2) inside a 40 by 12 screen, with its own table of 4 colours that the
    // pixels cycle through.
    GifPicture small;
    small.screenWidth = 40;
    small.screenHeight = 12;
    small.extensions = true;
    small.frames.push_back({4, 2, 16, 8, true, platform::image::fixtures::distinctColours(4), {}});
    small.frames[0].pixels.resize(16 * 8);
    for (std::size_t i = 0; i < small.frames[0].pixels.size(); ++i) {
        small.frames[0].pixels[i] = static_cast<std::uint8_t>(i % 4);
    }
    seed("panorama_gif", "interlaced.BOB", platform::image::fixtures::encodeGif(small));
}

// A strip record: `runs` runs of rows of `colour`, each (first row, row count) then 32 pixels a
// row.
std::string stripRecord(int strip, std::uint8_t colour, std::vector<std::pair<int, int>> runs) {
    std::string data;
    for (const auto& [first, count] : runs) {
        // Each value is written as one byte, so a value above 255 wraps. drawStrip adds this byte
        // to the row where the previous run ended, so {{3, 2}, {10, 1}} covers rows 3 and 4 and
        // then row 15.
        data += static_cast<char>(first);
        data += static_cast<char>(count);
        data += std::string(static_cast<std::size_t>(32 * count), static_cast<char>(colour));
    }
    // The record is a 16-bit strip index, a 32-bit length, then the data. {{0, 1}} gives 2 + 32 =
    // 34 data bytes.
    return le16(static_cast<std::uint32_t>(strip)) + le32(static_cast<std::uint32_t>(data.size())) +
           data;
}

void overlays() {
    // Frame count 3, then three frames. Each frame holds strip 2 (34 bytes), strip 40 + k (2 + 64
    // + 2 + 32 = 100 bytes) in colour k, and the FFFFh end marker.
    std::string film = le32(3);
    for (int k = 1; k <= 3; ++k) {
        film += stripRecord(2, static_cast<std::uint8_t>(k), {{0, 1}}) +
                stripRecord(40 + k, static_cast<std::uint8_t>(k), {{3, 2}, {10, 1}}) + le16(0xFFFF);
    }
    seed("overlay_pan", "three.PAN", film);
    // Two frames that hold nothing but their end markers.
    seed("overlay_pan", "empty.PAN", le32(2) + le16(0xFFFF) + le16(0xFFFF));
}

// Four 32-bit fields, then width × height bytes. Every third byte is 255 and the rest are i % 251,
// so the bytes start 255, 1, 2, 255.
std::string icon(int width, int height, int column, int row) {
    std::string bytes =
        le32(static_cast<std::uint32_t>(width)) + le32(static_cast<std::uint32_t>(height)) +
        le32(static_cast<std::uint32_t>(column)) + le32(static_cast<std::uint32_t>(row));
    for (int i = 0; i < width * height; ++i) {
        bytes += static_cast<char>(i % 3 == 0 ? 255 : i % 251);
    }
    return bytes;
}

void icons() {
    seed("icon_mic", "cursor.MIC", icon(16, 16, 8, 8));
    seed("icon_mic", "corner.MIC", icon(5, 3, 0, 2));
}

void films() {
    seed("film_flc", "every_chunk.FLC", testing_support::everyChunkFilm(0xAF12, 32, 16).bytes());
    seed("film_flc", "every_chunk.FLI", testing_support::everyChunkFilm(0xAF11, 16, 8).bytes());
}

// Each save is read back from INST under the fuzz machine's root right after it is written. The
// second save comes after getItem, so the two files differ by that call.
void savedGames() {
    engine::Game& game = fuzz::game();
    engine::ownItem(game, "key");
    engine::ownItem(game, "lamp");
    engine::saveGame(game, "one");
    seed("saved_game_sav", "items.SAV", readHost("INST/one.SAV"));
    engine::getItem(game, "lamp");
    engine::saveGame(game, "two");
    seed("saved_game_sav", "holding.SAV", readHost("INST/two.SAV"));
}

void sounds() {
    std::string wave;
    // Bytes swing between 168 and 88 around 128, changing every 10 bytes: i from 0 to 9 gives 168
    // and 10 to 19 gives 88.
    for (int i = 0; i < 600; ++i) {
        wave += static_cast<char>(128 + ((i / 10) % 2 == 0 ? 40 : -40));
    }
    seed("sound_raw", "square.RAW", wave);
    seed("sound_raw", "silence.RAW", std::string(100, '\x80'));
}

void pictures() {
    install::TgaPicture picture;
    picture.width = 24;
    picture.height = 10;
    picture.setColour(1, 255, 0, 0);
    for (int i = 0; i < 24 * 10; ++i) {
        picture.pixels.push_back(static_cast<std::uint8_t>(i % 7));
    }
    seed("install_tga", "small.tga", picture.bytes());
    // The copy keeps the colour set above and replaces only the size and the pixels.
    install::TgaPicture wide = picture;
    wide.width = 330;
    wide.height = 2;
    wide.pixels.assign(330 * 2, 1);
    seed("install_tga", "wide.tga", wide.bytes());
}

// The encoder writes C:\INST\SEED.DA_, and the same file is read back as INST/SEED.DA_ under the
// fuzz root. The bit file is closed before it is read.
std::string compress(const std::string& plain) {
    auto output = install::lzss::OpenBitFileForOutput("C:\\INST\\SEED.DA_");
    fuzz::MemorySource source(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
    install::lzss::EncodeFile(source, *output);
    install::lzss::CloseBitFile(std::move(output));
    return readHost("INST/SEED.DA_");
}

void compressed() {
    const std::string text =
        "the installer copies the game, the installer expands the game, the game starts\r\n";
    seed("lzss_decode", "text.DA_", compress(text));
    seed("lzss_decode", "empty.DA_", compress(""));
    seed("lzss_round_trip", "text", text);
    std::string bytes;
    // For example, i = 16 gives 0 and i = 17 gives 33.
    for (int i = 0; i < 300; ++i) {
        bytes += static_cast<char>((i * i) % 256);
    }
    seed("lzss_round_trip", "bytes", bytes);
}

void installScripts() {
    seed("install_script", "one_pair.dat", "READ.ME C:\\GAME\r\n");
    seed("install_script", "patterns.dat", "*.ME C:\\GAME\n*.BIN C:\\GAME\\DATA\n  \n");
}

void settings() {
    seed("sound_ini", "default.INI", platform::sound::formatSoundConfiguration({}));
    seed("sound_ini", "device.INI",
         platform::sound::formatSoundConfiguration(
             {platform::sound::SoundConfiguration::Driver::sdl, "USB Audio ; #1"}));
    // Written by hand, not through formatSoundConfiguration.
    seed("sound_ini", "none.INI", "; no sound\ndriver = none\n");
    // The first byte says how the table is found: read, found up the directories, or named.
    seed("drive_table", "two.ini", "\0# drives\nD: /media/cdrom\n; E\nE: /home/x/game data\n"s);
    seed("drive_table", "one.ini", "\0c: /\n"s);
    seed("drive_table", "above.ini", "\1C: ..\nD: disc\n");
    seed("drive_table", "named.ini", "\2C: .\nD: ../..\n");
}

}  // namespace

// Takes exactly one argument, the output directory, and exits with 1 otherwise. The corpora are
// then written in a fixed order, and savedGames and compressed read back files from the fuzz
// machine.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_corpus_writer DIRECTORY\n";
        return 1;
    }
    outputRoot = argv[1];
    scripts();
    panoramas();
    overlays();
    icons();
    films();
    savedGames();
    sounds();
    pictures();
    compressed();
    installScripts();
    settings();
    return 0;
}
