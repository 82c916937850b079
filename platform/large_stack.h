#pragma once
// Runs work on a thread whose stack is as large as the caller asks: a game's scripts may nest
// far deeper than the few megabytes the host gives a program's first thread.

#include <cstddef>
#include <functional>

namespace platform {

// Runs `work` on a new thread with a stack of at least `bytes` and waits for it to finish; gives
// what `work` returns, and passes on what it throws. Only that thread runs meanwhile, so `work`
// may use everything the caller set up. When the host cannot make such a thread, says so on
// standard error after `program` and a colon, and gives `failedStatus` without running `work`.
int runWithStack(std::size_t bytes, const std::function<int()>& work, const char* program,
                 int failedStatus);

}  // namespace platform
