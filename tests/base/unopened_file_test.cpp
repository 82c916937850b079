// Game files that will not open for reading are named to the program's reporter; files the game
// writes are its own business.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/base/binary_file.h"
#include "engine/view/picture_loader.h"
#include "platform/missing_file_reporter.h"
#include "tests/base/drive_c_fixture.h"

namespace engine {
namespace {

class UnopenedFile : public DriveCTest {
  protected:
    std::ostringstream said_;
    platform::MissingFileReporter reporter_{said_, ""};
    // Inside the drive's scope: the same drive, now with the reporter.
    platform::ContextScope reporting_{
        platform::Context{.files = &files_, .missingFiles = &reporter_}};
};

TEST_F(UnopenedFile, ReadsThatFailAreNamedWritesAreNot) {
    dir_.write("THERE.MIC", "x");
    { BinaryFile there("C:\\THERE.MIC", BinaryFile::Mode::read); }
    { BinaryFile missing("C:\\MISSING.MIC", BinaryFile::Mode::read); }
    { BinaryFile noDirectory("C:\\NODIR\\OUT.SAV", BinaryFile::Mode::write); }
    Matrix pixels(168, 1536);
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
