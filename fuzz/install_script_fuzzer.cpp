// Installation scripts: the installer's whole run on a script in C:\SRC beside two small files
// (one plain, one compressed), with whatever destinations the script names. Everything a run
// leaves on the disk, C:\SRC included, is removed before the next input: the disk a script
// finds never depends on the inputs before it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "fuzz/support/fuzz_machine.h"
#include "fuzz/support/memory_streams.h"
#include "install/lzss/bit_file.h"
#include "install/lzss/encoder.h"
#include "install/source/install_main.h"
#include "platform/dos/file_system.h"

namespace {

void writeText(const char* relative, const std::string& text) {
    fuzz::FuzzMachine::get().write(relative, reinterpret_cast<const std::uint8_t*>(text.data()),
                                   text.size());
}

// The compressed file's bytes, made once with the project's own coder.
const std::string& compressedSample() {
    static const std::string bytes = [] {
        const std::string root = fuzz::FuzzMachine::get().root();
        std::filesystem::create_directories(root + "/SRC");
        const std::string plain = "a compressed file, compressed file, compressed file\r\n";
        auto compressed = install::lzss::OpenBitFileForOutput("C:\\SRC\\DATA.BI_");
        fuzz::MemorySource source(reinterpret_cast<const std::uint8_t*>(plain.data()),
                                  plain.size());
        install::lzss::EncodeFile(source, *compressed);
        install::lzss::CloseBitFile(std::move(compressed));
        std::ifstream in(root + "/SRC/DATA.BI_", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

// Every input starts from the same disk: C:\SRC holds only the two files and the script. A
// script may name C:\SRC itself as a destination, or overwrite the files there.
void prepare(const std::uint8_t* data, std::size_t size) {
    const std::string& compressed = compressedSample();
    std::filesystem::create_directories(fuzz::FuzzMachine::get().root() + "/SRC");
    writeText("SRC/READ.ME", "plain file\r\n");
    writeText("SRC/DATA.BI_", compressed);
    fuzz::FuzzMachine::get().write("SRC/install.dat", data, size);
}

void cleanUp() {
    const std::filesystem::path root = fuzz::FuzzMachine::get().root();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(root, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    platform::dos::FileSystem& files = fuzz::FuzzMachine::get().machine().files;
    files.setCurrentDrive(2);
    files.changeDirectory("C:\\");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    prepare(data, size);
    const char* const arguments[] = {"install", "C:\\SRC\\install.dat"};
    fuzz::allowingProgramEnd([&] { install::installMain(2, arguments, {}); });
    cleanUp();
    return 0;
}
