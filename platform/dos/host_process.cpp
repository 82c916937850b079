/*
 * Runs a host program through fork and execve and waits for it, turning how it ended into one int.
 * The argument vector and environment are built in the parent as pointer arrays into the caller's
 * strings, which stay alive until the exec.
 */
#include "platform/dos/host_process.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

namespace platform::dos::host {

namespace {

// Exit status of the child when chdir or execve fails; the parent returns it like any other exit
// status.
constexpr int kCannotStart = 127;

std::string_view nameOf(std::string_view variable) {
    return variable.substr(0, variable.find('='));
}

// This process's environment with `variables` put in place of their names.
std::vector<char*> environmentWith(const std::vector<std::string>& variables) {
    std::vector<char*> result;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        bool replaced = false;
        for (const std::string& variable : variables) {
            // Matches on the part before '='; a string with no '=' is all name, so "PATH=/x" takes
            // the place of any inherited "PATH=..." entry.
            replaced = replaced || nameOf(*entry) == nameOf(variable);
        }
        if (!replaced) {
            result.push_back(*entry);
        }
    }
    for (const std::string& variable : variables) {
        result.push_back(const_cast<char*>(variable.c_str()));
    }
    result.push_back(nullptr);
    return result;
}

}  // namespace

int runAndWait(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingDirectory, const std::vector<std::string>& variables) {
    // Everything the child needs is built before the fork: between fork and exec only
    // async-signal-safe calls are made.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> environment = environmentWith(variables);
    // Flushes every stdio stream so output this process has buffered is written ahead of anything
    // the child writes.
    std::fflush(nullptr);

    const pid_t child = ::fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) {
            ::_exit(kCannotStart);
        }
        ::execve(program.c_str(), argv.data(), environment.data());
        ::_exit(kCannotStart);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        // A child ended by signal 9 gives 137.
        return 128 + WTERMSIG(status);
    }
    return -1;
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts; access checks execute permission for
    // the real user ID.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace platform::dos::host
