/*
 * Runs code in a forked child whose standard output, and optionally standard error, go through
 * pipes, then returns what it printed and how it ended. runForked does the fork, the pipe wiring,
 * the reading and the wait. runInChild runs a function there; runProgram starts an executable with
 * execv in a given directory, with named environment variables removed and standard input from
 * /dev/null. The parent reads every pipe to its end before waiting, so a child printing a lot
 * cannot block on a full pipe.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace testing_support {

namespace {

std::string drain(int fd) {
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A read cut short by a signal is retried; end of file or any other error ends the loop.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
}

// Reads both pipes until both are closed, so that neither can fill up and stall the child.
void drainBoth(int out, int err, std::string& output, std::string& errors) {
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* texts[2] = {&output, &errors};
    int open = 2;
    while (open > 0) {
        // A timeout of -1 waits with no limit; an interrupted poll is retried.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char chunk[4096];
            const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                // poll skips entries with a negative fd, so a closed pipe is not polled again; the
                // loop ends when both are closed.
                fds[i].fd = -1;
                --open;
                continue;
            }
            texts[i]->append(chunk, static_cast<std::size_t>(n));
        }
    }
}

ChildResult runForked(const std::function<void()>& child, bool captureErrors = false) {
    std::fflush(nullptr);  // or the child would print the parent's buffered output again
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    int errorFds[2] = {-1, -1};
    if (captureErrors && ::pipe(errorFds) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    // The child closes the read ends and makes the write ends its descriptors 1 and 2.
    if (pid == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[1]);
        if (captureErrors) {
            ::close(errorFds[0]);
            ::dup2(errorFds[1], STDERR_FILENO);
            ::close(errorFds[1]);
        }
        child();
        // _Exit does not flush stdio buffers, so a body must flush what it wants the parent to
        // see.
        std::_Exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its write ends, so each read ends once the child's copies close.
    ChildResult result;
    if (captureErrors) {
        ::close(errorFds[1]);
        drainBoth(fds[0], errorFds[0], result.output, result.errors);
        ::close(errorFds[0]);
    } else {
        result.output = drain(fds[0]);
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

}  // namespace

ChildResult runInChild(const std::function<void()>& body) {
    return runForked([&] {
        body();
        // Flushed here because runForked ends the child with _Exit.
        std::fflush(stdout);
    });
}

ChildResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory, const std::vector<std::string>& unset) {
    return runForked(
        [&] {
            for (const std::string& name : unset) {
                ::unsetenv(name.c_str());
            }
            if (!directory.empty() && ::chdir(directory.c_str()) != 0) {
                // Exit codes 126 for a directory that cannot be entered and 127 for a failed execv
                // reach the parent as exitCode.
                std::_Exit(126);
            }
            const int empty = ::open("/dev/null", O_RDONLY);
            if (empty >= 0) {
                ::dup2(empty, STDIN_FILENO);
                ::close(empty);
            }
            std::vector<char*> argv;
            // argv[0] is the program path, and the list ends with the null pointer execv needs.
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            std::_Exit(127);
        },
        true);
}

}  // namespace testing_support
