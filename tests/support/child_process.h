#pragma once
// Runs code or a program in a child process and collects what it printed and how it ended, for
// tests of paths that end the process (exit codes, out of memory).

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ChildResult {
    std::string output;  // standard output
    std::string errors;  // standard error (runProgram only)
    int exitCode = -1;   // -1 when the child did not exit normally
    int signal = 0;      // the signal that ended it, if one did
};

// Forks; the child runs `body` with its standard output going to a pipe, then exits 0.
ChildResult runInChild(const std::function<void()>& body);

// Runs `program` with `arguments` (not through a shell) in `directory` (empty: the current one),
// with the environment variables named in `unset` removed. Its standard input is empty, so a
// program that would wait for a key at a terminal never waits for the test's.
ChildResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory = "",
                       const std::vector<std::string>& unset = {});

}  // namespace testing_support
