#pragma once
// What every fuzz target stands on: the headless machine with drive C: on a fresh host directory
// of this process (C:\INST the installation directory, C:\DATA the data directory), consoles that
// swallow everything, and a way to tell the end of the program that a reader is allowed to call
// (the installer's fatal stops) from a crash.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/headless_machine.h"

namespace fuzz {

class FuzzMachine {
  public:
    // Made on the first call, kept for the whole run.
    static FuzzMachine& get();

    // Writes the bytes as the file `relative` ("INST/x.MIC") under drive C:.
    void write(const std::string& relative, const std::uint8_t* data, std::size_t size) const;
    const std::string& root() const { return root_; }
    platform::HeadlessMachine& machine() { return machine_; }

  private:
    FuzzMachine();
    ~FuzzMachine();

    class SilentConsole final : public platform::Console {
      public:
        void write(std::string_view) override {}
    };

    std::string root_;
    SilentConsole console_;
    platform::HeadlessMachine machine_;
};

// Thrown in place of ending the process when the installer or its coder stops on a fatal fault.
struct ProgramEnded {
    int status;
};

// Runs `body`; a fatal stop within it (platform::endProgram) unwinds back here instead of ending
// the process, and its status is returned (-1 when the body returned).
template <typename Body>
int allowingProgramEnd(Body body) {
    try {
        body();
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
    return -1;
}

}  // namespace fuzz
