// Game files that will not open for reading are named to the program's reporter; files the game
// writes are its own business.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/shell/binary_file.h"
#include "engine/view/picture_loader.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "platform/missing_file_reporter.h"
#include "tests/support/temp_directory.h"

namespace engine {
namespace {

class UnopenedFile : public ::testing::Test {
  protected:
    // drives() reads dir_, which is declared before files_ and so already exists; scope_ is
    // declared last, so it is built after the file system and reporter it names and destroyed
    // before them.
    UnopenedFile()
        : files_(drives()),
          scope_(platform::Context{.files = &files_, .missingFiles = &reporter_}) {}

    platform::dos::DriveTable drives() {
        platform::dos::DriveTable table;
        table.mount('C', dir_.path());
        return table;
    }

    testing_support::TempDirectory dir_;
    platform::dos::FileSystem files_;
    std::ostringstream said_;
    platform::MissingFileReporter reporter_{said_, ""};
    platform::ContextScope scope_;
};

// Only the two failed reads are reported: the existing file opens silently, and a write into a
// missing directory is not named.
TEST_F(UnopenedFile, ReadsThatFailAreNamedWritesAreNot) {
    dir_.write("THERE.MIC", "x");
    { BinaryFile there("C:\\THERE.MIC", BinaryFile::Mode::read); }
    { BinaryFile missing("C:\\MISSING.MIC", BinaryFile::Mode::read); }
    { BinaryFile noDirectory("C:\\NODIR\\OUT.SAV", BinaryFile::Mode::write); }
    Matrix pixels(168, 1536);
    // Pointed at a local matrix for the load and reset afterwards, so the global never outlives
    // pixels.
    panoramaPixelsTarget = &pixels;
    Buffer<Colour> palette(256);
    EXPECT_FALSE(loadPanoramaPicture("C:\\NODIR\\PIC.BOB", palette));
    panoramaPixelsTarget = nullptr;
    EXPECT_EQ(said_.str(),
              "cannot open game file \"C:\\MISSING.MIC\": file not found\n"
              "cannot open game file \"C:\\NODIR\\PIC.BOB\": directory not found\n");
}

}  // namespace
}  // namespace engine
