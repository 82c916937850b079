// Compression and expansion: any input, compressed into a file on the DOS file layer and expanded
// again, gives exactly the input back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "fuzz/support/fuzz_machine.h"
#include "fuzz/support/memory_streams.h"
#include "install/lzss/bit_file.h"
#include "install/lzss/decoder.h"
#include "install/lzss/encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Called only for its effect: the first call builds the fuzz machine, with drive C: on its own
    // host directory and C:\INST already made, which the file named below needs.
    fuzz::FuzzMachine::get();
    // Opened for output, the file is created or emptied, so nothing from an earlier input's round
    // trip remains in it.
    auto output = install::lzss::OpenBitFileForOutput("C:\\INST\\RT.DA_");
    if (!output) {
        __builtin_trap();
    }
    fuzz::MemorySource source(data, size);
    install::lzss::EncodeFile(source, *output);
    // Closing writes the buffered bytes and the padded last byte; only after it is the file whole
    // for the reader below.
    install::lzss::CloseBitFile(std::move(output));

    auto input = install::lzss::OpenBitFileForInput("C:\\INST\\RT.DA_");
    if (!input) {
        __builtin_trap();
    }
    fuzz::MemorySink expanded;
    install::lzss::DecodeFile(*input, expanded);
    install::lzss::CloseBitFileForInput(std::move(input));
    // The sizes are compared first, so std::equal reads only as many input bytes as exist; an
    // empty input passes with an empty expansion.
    if (expanded.bytes.size() != size ||
        !std::equal(expanded.bytes.begin(), expanded.bytes.end(), data)) {
        std::fprintf(stderr, "round trip gave %zu bytes for %zu, or other bytes\n",
                     expanded.bytes.size(), size);
        __builtin_trap();
    }
    return 0;
}
