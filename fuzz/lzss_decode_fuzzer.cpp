// Compressed files: expanded by the decoder from a file on the DOS file layer. A stream that ends
// before its end code stops the program with its message, which is its answer, not a fault.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "fuzz/support/fuzz_machine.h"
#include "fuzz/support/memory_streams.h"
#include "install/lzss/bit_file.h"
#include "install/lzss/decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzMachine::get().write("INST/FZ.DA_", data, size);
    fuzz::allowingProgramEnd([] {
        auto input = install::lzss::OpenBitFileForInput("C:\\INST\\FZ.DA_");
        if (!input) {
            __builtin_trap();
        }
        fuzz::MemorySink output;
        install::lzss::DecodeFile(*input, output);
        install::lzss::CloseBitFileForInput(std::move(input));
    });
    return 0;
}
