// Measures a whole program as a player meets it, for scripts/bench. One figure per run, printed as
// "name=value" words on one line:
//   process_probe memory [--cwd DIR] -- PROGRAM ARGS...
//       runs it to the end: peak_kb (its largest resident set), seconds (wall clock), status
//   process_probe first-line [--cwd DIR] [--fifo PATH] --contains TEXT [--timeout S]
//                 -- PROGRAM ARGS...
//       starts it and reads its standard output (or the named pipe PATH, which the program
//       opens for writing) until a line holds TEXT: milliseconds from the start to that line,
//       the processor time it took so far (cpu_seconds) and the line itself (after "line="); the
//       program is then stopped
//   process_probe idle [--cwd DIR] --settle S --seconds T -- PROGRAM ARGS...
//       starts it, lets it settle for S seconds, then counts the processor time (user + system,
//       every thread) it takes in the next T seconds: cpu_seconds, wall_seconds; then stops it
// Exit status 0 when the figure was taken, 1 with a line on standard error otherwise.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/spawn_program.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string mode;
    std::string cwd;
    std::string fifo;
    std::string contains;
    double timeout = 20;
    double settle = 1;
    double seconds = 10;
    std::vector<std::string> command;
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "process_probe: %s\n", why.c_str());
    std::exit(1);
}

Options parse(int argc, char** argv) {
    if (argc < 2) {
        fail("usage: process_probe memory|first-line|idle [OPTIONS] -- PROGRAM ARGS...");
    }
    Options options;
    options.mode = argv[1];
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            fail(option + " needs a value");
        }
        const std::string value = argv[++i];
        if (option == "--cwd") {
            options.cwd = value;
        } else if (option == "--fifo") {
            options.fifo = value;
        } else if (option == "--contains") {
            options.contains = value;
        } else if (option == "--timeout") {
            options.timeout = std::atof(value.c_str());
        } else if (option == "--settle") {
            options.settle = std::atof(value.c_str());
        } else if (option == "--seconds") {
            options.seconds = std::atof(value.c_str());
        } else {
            fail("unknown option " + option);
        }
    }
    for (++i; i < argc; ++i) {
        options.command.emplace_back(argv[i]);
    }
    if (options.command.empty()) {
        fail("no program to run (give it after --)");
    }
    return options;
}

// Starts the program with its standard output on `output` (-1: /dev/null) and its standard
// error on /dev/null: the figures are all that is printed.
pid_t start(const Options& options, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!options.cwd.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());
    }
    pid_t pid = 0;
    if (const int spawned = bench::spawnProgram(options.command, actions, pid); spawned != 0) {
        fail("cannot start " + options.command[0] + ": " + std::strerror(spawned));
    }
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int memory(const Options& options) {
    const Clock::time_point begin = Clock::now();
    const pid_t pid = start(options, -1);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0) {
        fail("lost the program");
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("peak_kb=%ld seconds=%.3f status=%d\n", usage.ru_maxrss, secondsSince(begin), code);
    return 0;
}

// User + system time of every thread of `pid`, in seconds.
double processorSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are separated by single spaces.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) {
            user = std::stoull(field);
        } else if (index == 15) {
            system = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int firstLine(const Options& options) {
    if (options.contains.empty()) {
        fail("first-line needs --contains");
    }
    int pipeEnds[2] = {-1, -1};
    if (options.fifo.empty() && pipe(pipeEnds) != 0) {
        fail("no pipe");
    }
    const Clock::time_point begin = Clock::now();
    const pid_t pid = start(options, options.fifo.empty() ? pipeEnds[1] : -1);
    int input = pipeEnds[0];
    if (options.fifo.empty()) {
        close(pipeEnds[1]);
    } else {
        // Not blocking: a program that fails before it opens the pipe must not hang the probe.
        input = open(options.fifo.c_str(), O_RDONLY | O_NONBLOCK);
        if (input < 0) {
            stop(pid);
            fail("cannot open " + options.fifo + ": " + std::strerror(errno));
        }
    }
    std::string pending;
    while (secondsSince(begin) < options.timeout) {
        pollfd wait{input, POLLIN, 0};
        poll(&wait, 1, 5);
        char buffer[4096];
        const ssize_t got = read(input, buffer, sizeof buffer);
        if (got > 0) {
            pending.append(buffer, static_cast<std::size_t>(got));
        }
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.find(options.contains) != std::string::npos) {
                const double elapsed = secondsSince(begin);
                const double processor = processorSeconds(pid);
                stop(pid);
                std::printf("milliseconds=%.2f cpu_seconds=%.3f line=%s\n", elapsed * 1000,
                            processor, line.c_str());
                return 0;
            }
        }
        if (got <= 0 && waitpid(pid, nullptr, WNOHANG) == pid) {
            fail(options.command[0] + " ended before printing \"" + options.contains + "\"");
        }
    }
    stop(pid);
    fail("no line with \"" + options.contains + "\" within the time allowed");
}

int idle(const Options& options) {
    const pid_t pid = start(options, -1);
    std::this_thread::sleep_for(std::chrono::duration<double>(options.settle));
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
        fail(options.command[0] + " ended while settling");
    }
    const double before = processorSeconds(pid);
    const Clock::time_point begin = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
    const double after = processorSeconds(pid);
    const double wall = secondsSince(begin);
    if (waitpid(pid, nullptr, WNOHANG) == pid || before < 0 || after < 0) {
        fail(options.command[0] + " ended while being measured");
    }
    stop(pid);
    std::printf("cpu_seconds=%.3f wall_seconds=%.3f\n", after - before, wall);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    const Options options = parse(argc, argv);
    if (options.mode == "memory") {
        return memory(options);
    }
    if (options.mode == "first-line") {
        return firstLine(options);
    }
    if (options.mode == "idle") {
        return idle(options);
    }
    fail("unknown mode " + options.mode);
}
