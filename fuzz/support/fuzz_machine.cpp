/*
 * Builds the one process-wide fuzz machine: a fresh directory in shared memory or the temp
 * directory, mounted as drive C: with INST and DATA made, its console output discarded, and fatal
 * program ends turned into a thrown ProgramEnded. The engine's installation and data directories
 * are set to C:\INST and C:\DATA. write puts input bytes under that root and aborts on any host
 * failure. The destructor removes the whole directory.
 */
#include "fuzz/support/fuzz_machine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/base/game_directories.h"
#include "platform/context.h"
#include "platform/program_end.h"

namespace fuzz {

namespace {

// Each input is written to a file, and on a disk file system emptying a file and writing it again
// costs milliseconds (the data is forced out at close); memory is a hundred times faster.
std::filesystem::path scratchDirectory() {
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored)) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

std::string makeRoot() {
    // mkdtemp replaces the six X's in place, so pattern becomes the name of the directory made.
    std::string pattern = (scratchDirectory() / "vrama-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    std::filesystem::create_directories(pattern + "/INST");
    std::filesystem::create_directories(pattern + "/DATA");
    return pattern;
}

platform::dos::DriveTable driveC(const std::string& root) {
    platform::dos::DriveTable drives;
    drives.mount('C', root);
    return drives;
}

[[noreturn]] void throwProgramEnded(int status) {
    throw ProgramEnded{status};
}

}  // namespace

FuzzMachine& FuzzMachine::get() {
    static FuzzMachine machine;
    return machine;
}

// root_ is declared before console_ and machine_, so it is set when driveC mounts it, and console_
// is built before machine_ is given it.
FuzzMachine::FuzzMachine() : root_(makeRoot()), machine_(driveC(root_), console_) {
    platform::context().errors = &console_;
    // A fatal stop then throws back to allowingProgramEnd instead of ending the fuzzing process.
    platform::setProgramEndHandler(throwProgramEnded);
    engine::installDirectory = "C:\\INST";
    engine::dataDirectory = "C:\\DATA";
}

FuzzMachine::~FuzzMachine() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void FuzzMachine::write(const std::string& relative, const std::uint8_t* data,
                        std::size_t size) const {
    const std::string path = root_ + "/" + relative;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        std::abort();
    }
    // An empty input skips fwrite and leaves an empty file.
    if (size != 0 && std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::fclose(file);
}

}  // namespace fuzz
