/*
 * Tests MissingFileReporter, which writes one line per unopened game file to a stream, prefixed
 * with the given text, naming the file and the DOS error. A file is named only on its first
 * report: a later report with different case, separators, dot segments, a relative spelling or
 * another error says nothing more. Control characters in a name print as '?'. reportUnopenedFile
 * goes through the reporter held by the current ContextScope and says nothing when that context
 * holds none.
 */
#include "platform/missing_file_reporter.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/context.h"

namespace platform {
namespace {

TEST(MissingFileReporter, NamesEachFileOnceWhateverItsCase) {
    std::ostringstream out;
    MissingFileReporter reporter(out, "vrama: ");
    reporter.report("C:\\DATA\\str.BOB", dos::Error::fileNotFound);
    // Differs only in case from the first report, so nothing is written for it.
    reporter.report("c:\\data\\STR.bob", dos::Error::fileNotFound);
    reporter.report("C:\\NONE\\A.MIC", dos::Error::pathNotFound);
    // The same file with another error is still not named again.
    reporter.report("C:\\DATA\\str.BOB", dos::Error::accessDenied);
    reporter.report("Q:\\X", dos::Error::invalidDrive);
    reporter.report("C:\\B.MIC", dos::Error::accessDenied);
    // noMoreFiles is printed by its number, as "DOS error 18".
    reporter.report("C:\\C.MIC", dos::Error::noMoreFiles);
    EXPECT_EQ(out.str(),
              "vrama: cannot open game file \"C:\\DATA\\str.BOB\": file not found\n"
              "vrama: cannot open game file \"C:\\NONE\\A.MIC\": directory not found\n"
              "vrama: cannot open game file \"Q:\\X\": no such drive\n"
              "vrama: cannot open game file \"C:\\B.MIC\": access denied\n"
              "vrama: cannot open game file \"C:\\C.MIC\": DOS error 18\n");
}

TEST(MissingFileReporter, EverySpellingOfOneFileIsNamedOnce) {
    std::ostringstream out;
    MissingFileReporter reporter(out, "vrama: ");
    dos::FileSystem files;
    ASSERT_EQ(files.changeDirectory("C:\\"), dos::Error::none);
    reporter.report("C:\\INST\\talk.MIC", dos::Error::fileNotFound, files);
    reporter.report("c:/inst/TALK.mic", dos::Error::fileNotFound, files);
    reporter.report("C:\\INST\\.\\..\\INST\\talk.MIC", dos::Error::fileNotFound, files);
    reporter.report("INST\\talk.MIC", dos::Error::fileNotFound, files);
    // One letter shorter is another file, so it gets its own line.
    reporter.report("C:\\INST\\talk.MI", dos::Error::fileNotFound, files);
    EXPECT_EQ(out.str(),
              "vrama: cannot open game file \"C:\\INST\\talk.MIC\": file not found\n"
              "vrama: cannot open game file \"C:\\INST\\talk.MI\": file not found\n");
}

TEST(MissingFileReporter, NamesFromGameFilesCannotSteerTheTerminal) {
    std::ostringstream out;
    MissingFileReporter reporter(out, "");
    // The escape, the bell and the newline each come out as '?'.
    reporter.report("A\x1b]0;title\x07.GIF\n", dos::Error::fileNotFound);
    EXPECT_EQ(out.str(), "cannot open game file \"A?]0;title?.GIF?\": file not found\n");
}

TEST(MissingFileReporter, WithoutAReporterInTheContextNothingIsSaid) {
    std::ostringstream out;
    MissingFileReporter reporter(out, "");
    {
        ContextScope scope(Context{.missingFiles = &reporter});
        reportUnopenedFile("C:\\A.MIC", dos::Error::fileNotFound);
    }
    // An empty Context holds no reporter, so B.MIC goes unreported.
    ContextScope none(Context{});
    reportUnopenedFile("C:\\B.MIC", dos::Error::fileNotFound);
    EXPECT_EQ(out.str(), "cannot open game file \"C:\\A.MIC\": file not found\n");
}

}  // namespace
}  // namespace platform
