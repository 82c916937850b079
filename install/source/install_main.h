#pragma once
// The installer's run from its command line to its exit status.

#include <string>

namespace install {

struct InstallOptions {
    // The DOS path of the installer's own file, beside which "install.dat" is looked for when
    // the command line names no script.
    std::string programPath;
    // A line per installed file on standard output.
    bool showProgress = false;
};

// `install [SCRIPT]`: exactly one argument names the script; otherwise it is "install.dat"
// beside the program. Returns the exit status (0; the fatal stops end the process with 255).
int installMain(int argc, const char* const argv[], const InstallOptions& options);

}  // namespace install
