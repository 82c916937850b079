// A fatal stop goes through the installed handler, so that a process can outlive it; without one
// the process ends with the status.
#include "platform/program_end.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Ended {
    int status;
};

[[noreturn]] void throwEnded(int status) {
    throw Ended{status};
}

TEST(ProgramEnd, AnInstalledHandlerReceivesTheStatusAndTheOldOneComesBack) {
    const ProgramEndHandler previous = setProgramEndHandler(throwEnded);
    int status = 0;
    try {
        endProgram(37);
    } catch (const Ended& ended) {
        status = ended.status;
    }
    EXPECT_EQ(setProgramEndHandler(previous), throwEnded);
    EXPECT_EQ(status, 37);
}

TEST(ProgramEnd, WithoutAHandlerTheProcessEndsWithTheStatus) {
    EXPECT_EXIT(endProgram(23), ::testing::ExitedWithCode(23), "");
}

}  // namespace
}  // namespace platform
