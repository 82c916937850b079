#pragma once
// Names on the terminal each game file that could not be opened for reading, once per name, so
// that an author sees a misspelt or forgotten file at once. The game itself carries on as if
// nothing happened and never says so on its own screen; this is for the person at the terminal.

#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "platform/dos/file_system.h"

namespace platform {

class MissingFileReporter {
  public:
    // Each report is one line on `out`, starting with `prefix` (the program's "name: ").
    MissingFileReporter(std::ostream& out, std::string prefix)
        : out_(out), prefix_(std::move(prefix)) {}

    // `path` as the game asked for it. DOS names ignore case, so "a.gif" after "A.GIF" is the
    // same file and says nothing more.
    void report(std::string_view path, dos::Error error);
    // The same, with the file told apart by `files`: every spelling of one file (another case,
    // '/' for '\', "." and "..", a path relative to the current directory) is named once.
    void report(std::string_view path, dos::Error error, const dos::FileSystem& files);

  private:
    void reportOnce(std::string_view path, dos::Error error, std::string key);

    std::ostream& out_;
    std::string prefix_;
    std::set<std::string> reported_;
};

// Game code calls this when a file it wanted to read could not be opened. It goes to the
// reporter the program put into the context, and nowhere when there is none.
void reportUnopenedFile(std::string_view path, dos::Error error);

}  // namespace platform
