// install [SCRIPT]: installs a game from its disc, in a window when there is a display.
#include <cstdio>
#include <memory>
#include <string>

#include "install/source/install_main.h"
#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/console/terminal.h"
#include "platform/context.h"
#include "platform/dos/command_interpreter.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/file_system.h"
#include "platform/dos/program_location.h"
#include "platform/headless/headless_display.h"
#include "platform/input/keyboard_buffer.h"
#include "platform/input/mouse_driver.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/video/vga.h"

int main(int argc, char* argv[]) {
    platform::TerminalConsole out;
    platform::TerminalConsole errors(2);
    std::string error;
    const auto drives = platform::dos::DriveTable::find(".", error);
    if (!drives) {
        std::fprintf(stderr, "install: %s\n", error.c_str());
        return 1;
    }
    platform::dos::FileSystem files(*drives);
    if (const std::string notice = platform::dos::startedOffTheDrivesNotice(files);
        !notice.empty()) {
        std::fprintf(stderr, "install: %s\n", notice.c_str());
    }
    // Empty when the executable's host path lies on no drive of the table.
    const auto programPath = platform::dos::dosPathOfHost(*drives, platform::dos::executablePath());
    // This only warns. The installation still goes ahead below, with programPath "" when the
    // program's directory has no DOS path.
    if (!programPath && argc != 2) {
        // The temporary string built for a named table lives until the end of the full expression,
        // so its c_str stays valid for the whole fprintf call.
        std::fprintf(stderr,
                     "install: the program's directory %s is on no drive of %s, so the install.dat "
                     "beside it cannot be named; give the installation script as the argument\n",
                     platform::dos::executableDirectory().c_str(),
                     drives->source().empty() ? "the standard drive table"
                                              : ("the drive table " + drives->source()).c_str());
    }
    platform::dos::CommandInterpreter commands(files, platform::dos::executableDirectory(), out);

    // The slide show goes to a window when there is a display; without one the installation
    // runs all the same. A key for a fatal message is read from the window, else from the
    // terminal; with neither, nobody could press it and it is not waited for.
    platform::VirtualClock virtualClock;
    // The fallback display, driven by the virtual clock, is used whenever no window could be
    // opened.
    platform::HeadlessDisplay headless(virtualClock);
    std::unique_ptr<platform::sdl::SdlScreen> window;
    std::string why;
    // displayAvailable writes its reason into why, which is not used further. If the window's
    // constructor throws, the window is dropped and the headless display takes its place.
    if (platform::sdl::SdlScreen::displayAvailable(why)) {
        try {
            window =
                std::make_unique<platform::sdl::SdlScreen>(platform::sdl::WindowSettings{}, "");
        } catch (const std::exception&) {
            window.reset();
        }
    }
    // The Vga is bound to one display when it is built, so the window must be settled before this
    // line.
    platform::Vga vga(window ? static_cast<platform::Display&>(*window) : headless);
    platform::KeyboardBuffer keyboard;
    platform::MouseDriver mouse;
    platform::TerminalKeys terminalKeys;
    // Checked against the window before keyboard is connected, so a terminal key source counts
    // only when standard input is a terminal.
    const bool canPressKey = window || platform::standardInputIsTerminal();
    // The keyboard and the mouse both draw from one source, and each is also given the other.
    if (window) {
        keyboard.connect(window.get(), &mouse);
        mouse.connect(window.get(), &keyboard);
    } else {
        keyboard.connect(&terminalKeys, &mouse);
        mouse.connect(&terminalKeys, &keyboard);
    }

    platform::Context& services = platform::context();
    services.console = &out;
    services.errors = &errors;
    services.files = &files;
    services.vga = &vga;
    services.keyboard = canPressKey ? &keyboard : nullptr;
    services.mouse = &mouse;
    services.commands = &commands;

    install::InstallOptions options;
    options.programPath = programPath.value_or("");
    // Progress is drawn only when standard output is a terminal, so redirected output gets no
    // progress display.
    options.showProgress = platform::standardOutputIsTerminal();
    const int status = install::installMain(argc, argv, options);
    // The global context is cleared before the locals it points at are destroyed, so none of its
    // pointers outlive files, vga or keyboard.
    services = {};
    return status;
}
