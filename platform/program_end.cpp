/*
 * Keeps one process-wide handler that endProgram calls before std::exit; setProgramEndHandler
 * swaps it and hands back the previous one.
 */
#include "platform/program_end.h"

#include <cstdlib>

namespace platform {

namespace {
ProgramEndHandler installedHandler = nullptr;
}

void endProgram(int status) {
    if (installedHandler != nullptr) {
        installedHandler(status);
    }
    std::exit(status);
}

ProgramEndHandler setProgramEndHandler(ProgramEndHandler handler) {
    const ProgramEndHandler previous = installedHandler;
    installedHandler = handler;
    return previous;
}

}  // namespace platform
