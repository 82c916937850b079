/*
 * Runs the compress and expand commands. Each one checks for two file names, opens the input and
 * output through the DOS file layer and refuses a pair that names the same host file. It then
 * hands the streams to EncodeFile or DecodeFile. Every open or coding failure goes to fatalError,
 * which ends the program, so both functions return only 0 or the usage status. Compression also
 * prints the sizes from the directory entries and a ratio.
 */
#include "install/lzss/tools.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "install/lzss/bit_file.h"
#include "install/lzss/byte_stream.h"
#include "install/lzss/decoder.h"
#include "install/lzss/encoder.h"
#include "install/lzss/messages.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"

namespace install::lzss {

namespace dos = platform::dos;

namespace {

dos::FileSystem& files() {
    // The context must hold a file system, since it is dereferenced here without a check.
    return *platform::context().files;
}

bool usageNeeded(std::string_view programName, std::span<const char* const> arguments) {
    if (arguments.size() >= 2) {
        return false;
    }
    const std::string name(programName);
    // With fewer than two arguments, the usage line is printed and nothing else is done.
    printMessage("\nUsage:  %s %s\n", name.c_str(), "in-file out-file\n\n");
    return true;
}

// Creating the output would empty the input when both names lead to one file: refuse it, as
// an output that cannot be opened.
void refuseSameFile(const char* input, const char* output) {
    std::string inputHost;
    std::string outputHost;
    // If either name cannot be turned into a host path, the check is skipped and the open goes
    // ahead.
    if (files().hostPath(input, inputHost) == dos::Error::none &&
        files().hostPath(output, outputHost) == dos::Error::none && inputHost == outputHost) {
        fatalError("Error opening %s for output\n", output);
    }
}

// Size of a file as its directory entry gives it; 0 when it cannot be found.
long fileSize(const char* name) {
    std::uint32_t bytes = 0;
    if (files().fileLength(name, bytes) != dos::Error::none) {
        return 0;
    }
    return static_cast<long>(bytes);
}

}  // namespace

int runCompressionTool(std::string_view programName, std::span<const char* const> arguments) {
    if (usageNeeded(programName, arguments)) {
        return kUsageStatus;
    }
    const char* inputName = arguments[0];
    const char* outputName = arguments[1];

    dos::Handle input = -1;
    if (files().open(inputName, dos::OpenMode::read, input) != dos::Error::none) {
        fatalError("Error opening %s for input\n", inputName);
    }
    // The check comes before the output is created, because creating it would truncate a file that
    // is also the input.
    refuseSameFile(inputName, outputName);
    std::unique_ptr<BitFile> output = OpenBitFileForOutput(outputName);
    if (!output) {
        fatalError("Error opening %s for output\n", outputName);
    }
    printMessage("\nCompressing %s to %s\n", inputName, outputName);
    printMessage("Using %s\n", "LZSS Encoder");

    DosFileSource source(input);
    const int result = EncodeFile(source, *output, arguments.subspan(2));
    // The output is closed, which completes its last byte, before any read failure is reported, so
    // a partial stream is still ended.
    CloseBitFile(std::move(output));
    files().close(input);
    if (result != 0) {
        fatalError("Error reading %s\n", inputName);
    }

    // Sizes are read back after both files are closed. A zero input size becomes 1 so the division
    // works: 1000 bytes in and 400 out give 100 - 40 = 60%.
    long inputBytes = fileSize(inputName);
    const long outputBytes = fileSize(outputName);
    if (inputBytes == 0) {
        inputBytes = 1;
    }
    printMessage("\nInput bytes:        %ld\n", inputBytes);
    printMessage("Output bytes:       %ld\n", outputBytes);
    printMessage("Compression ratio:  %d%%\n",
                 static_cast<int>(100 - (outputBytes * 100 / inputBytes)));
    return 0;
}

int runExpansionTool(std::string_view programName, std::span<const char* const> arguments) {
    if (usageNeeded(programName, arguments)) {
        return kUsageStatus;
    }
    const char* inputName = arguments[0];
    const char* outputName = arguments[1];

    std::unique_ptr<BitFile> input = OpenBitFileForInput(inputName);
    if (!input) {
        fatalError("Error opening %s for input\n", inputName);
    }
    refuseSameFile(inputName, outputName);
    dos::Handle output = -1;
    if (files().create(outputName, 0, output) != dos::Error::none) {
        fatalError("Error opening %s for output\n", outputName);
    }

    DosFileSink sink(output);
    // Arguments after the two names go to the coder, which reports them as unknown.
    const int result = DecodeFile(*input, sink, arguments.subspan(2));
    CloseBitFileForInput(std::move(input));
    files().close(output);
    // DecodeFile returns -1 only for a failed write; a truncated stream has already stopped the
    // program inside it.
    if (result != 0) {
        fatalError("Error writing %s\n", outputName);
    }
    return 0;
}

}  // namespace install::lzss
