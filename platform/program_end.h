#pragma once
// The one way the installer and its coder stop on a fatal fault. A program that has to outlive
// such a stop (a fuzz target feeding the readers one input after another) installs a handler.

namespace platform {

// A handler must not return: it throws, or ends the process itself.
using ProgramEndHandler = void (*)(int status);

// Ends the process with `status`, through the handler when one is installed.
[[noreturn]] void endProgram(int status);
// Installs `handler` (none: the process ends) and returns the one it replaces.
ProgramEndHandler setProgramEndHandler(ProgramEndHandler handler);

}  // namespace platform
