#pragma once
// Starting a host program with an argument vector and waiting for it. No shell ever sees the
// arguments: they reach the program exactly as given.

#include <string>
#include <vector>

namespace platform::dos::host {

// Runs `program` (a host path) with `arguments` (argument zero first) in the host directory
// `workingDirectory`, with this process's environment where `variables` ("NAME=VALUE") replace
// or add their names, and waits for it. Returns its exit status, 128 + the signal that ended it,
// or -1 when it could not be started.
int runAndWait(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingDirectory, const std::vector<std::string>& variables = {});

// Whether `path` is a host file the user may run.
bool isExecutableFile(const std::string& path);

}  // namespace platform::dos::host
