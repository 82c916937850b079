// Drive tables (drives.ini): read from a host directory, then every drive's root looked at.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_machine.h"
#include "platform/dos/drive_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzMachine& fuzzMachine = fuzz::FuzzMachine::get();
    fuzzMachine.write("INST/drives.ini", data, size);
    std::string error;
    const auto table = platform::dos::DriveTable::load(fuzzMachine.root() + "/INST", error);
    if (table) {
        for (int drive = 0; drive < 26; ++drive) {
            (void)table->root(drive);
        }
    }
    return 0;
}
