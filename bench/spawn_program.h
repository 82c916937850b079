#pragma once
// Starting a program without a shell, for the benchmark tools that measure whole programs.

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Starts argv[0] (looked up on PATH when it names no directory) with its arguments, the file
// actions applied in the child, and the file actions destroyed. Returns 0 with the child in
// `pid`, or the reason it could not start (an errno value).
inline int spawnProgram(const std::vector<std::string>& argv, posix_spawn_file_actions_t& actions,
                        pid_t& pid) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

}  // namespace bench
