/*
 * Exercises program start-up: the out-of-memory handler's message and exit code, the break-key
 * hooks that keep SIGINT and SIGQUIT from ending the game and are undone at exit, the directories
 * taken from the arguments, and the early return when the platform cannot start. Most checks run
 * in a child process, because signal handlers, address-space limits and exit handlers last as long
 * as the process.
 */
#include "engine/loop/startup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/base/buffer.h"
#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/headless/headless_machine.h"
#include "platform/interrupts/break_keys.h"
#include "tests/support/child_process.h"
#include "tests/support/sanitizers.h"

namespace engine {
namespace {

// Compared byte for byte with the child's whole output, so the wording and every line end must
// match.
constexpr const char* kOutOfMemoryLines =
    "Out of memory.\n"
    "Please ensure that 600kb of low memory is available.\n"
    "Remove any TSRs or disk caching utilities (e.g. smartdrive)\n"
    "that may leave less than 4MB free in total.\n";

TEST(Startup, FailedObjectAllocationPrintsFourLinesAndExits23) {
    if (testing_support::builtWithSanitizers()) {
        GTEST_SKIP() << "the sanitizers' allocator cannot run under an address-space limit";
    }
    const auto result = testing_support::runInChild([] {
        // Static, so the console the context points at stays valid until the child process ends.
        static platform::TerminalConsole console;
        platform::context().console = &console;
        installOutOfMemoryHandler();
        // 256 << 20 caps the address space at 256 MiB, a quarter of the 1 GiB (1 << 30) that the
        // buffer below asks for.
        const rlim_t limit = 256u << 20;
        const rlimit cap{limit, limit};
        setrlimit(RLIMIT_AS, &cap);
        Buffer<std::uint8_t> picture(1u << 30);  // a real allocation the limit cannot grant
        // Reached only if the allocation succeeded; its line in the output would make the
        // comparison fail.
        std::printf("allocated %u\n", picture.count());
    });
    EXPECT_EQ(result.exitCode, kExitOutOfMemory);
    EXPECT_EQ(result.output, kOutOfMemoryLines);
}

// The break-key hooks live as long as the process, so each check runs in a child of its own.
TEST(Startup, RunHooksBreakKeysSoCtrlCDoesNotEndTheGame) {
    const auto result = testing_support::runInChild([] {
        platform::CapturedConsole console;
        // No input script: the game gets Esc as soon as it reads the keyboard.
        platform::HeadlessMachine machine(platform::dos::DriveTable::standard(), console);
        const int status = run("zeph", 1, 0);
        // If either signal still had its default action, the child would end by that signal and
        // never print, so a zero signal and the printed line show that both were ignored.
        std::raise(SIGINT);
        std::raise(SIGQUIT);
        std::printf("alive %d hooked %d\n", status, platform::breakKeysHooked() ? 1 : 0);
    });
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "alive 0 hooked 1\n");
}

TEST(Startup, BreakKeyHooksAreUndoneWhenTheProcessExits) {
    const auto result = testing_support::runInChild([] {
        // Registered before the hooks, so it runs after their own undoing at exit.
        std::atexit([] {
            struct sigaction action = {};
            sigaction(SIGINT, nullptr, &action);
            std::printf("at exit SIGINT %s\n", action.sa_handler == SIG_DFL ? "default" : "other");
            std::fflush(stdout);
        });
        platform::hookBreakKeys();
        struct sigaction action = {};
        sigaction(SIGINT, nullptr, &action);
        std::printf("hooked SIGINT %s\n", action.sa_handler == SIG_IGN ? "ignored" : "other");
        // std::exit runs the registered exit handlers, so the second line is printed and the exit
        // code is 5.
        std::exit(5);
    });
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(result.output, "hooked SIGINT ignored\nat exit SIGINT default\n");
}

TEST(Startup, ThreeArgumentsRecordTheDirectories) {
    platform::CapturedConsole console;
    platform::ContextScope scope(platform::Context{.console = &console});
    const char* argv[] = {"vrama", "zeph", "D:\\ZEPH", "C:\\ZEPH"};
    const auto result = testing_support::runInChild([&] {
        platform::HeadlessMachine machine(platform::dos::DriveTable::standard(), console);
        bool platformStarted = false;
        // The start callback records that it ran and returns true so the game goes on; the status
        // is 0 because the game ends on the immediate Esc.
        const int status = vramaMain(4, argv, [&] { return platformStarted = true; });
        std::printf("%d %d %s %s %s %s\n", status, platformStarted ? 1 : 0, startPosition.text(),
                    dataDirectory.text(), installDirectory.text(),
                    machine.vga.mode() == platform::kModeText ? "text" : "graphics");
    });
    // The game ran (on Esc at once) and left the screen in text mode.
    EXPECT_EQ(result.output, "0 1 str D:\\ZEPH C:\\ZEPH text\n");
}

TEST(Startup, PlatformThatCannotStartEndsTheGameWithoutHooks) {
    platform::CapturedConsole console;
    platform::ContextScope scope(platform::Context{.console = &console});
    const char* argv[] = {"vrama", "zeph", "D", "C"};
    // Runs in this process: with the platform failing to start, vramaMain returns before the break
    // keys are hooked, as the next check confirms.
    EXPECT_EQ(vramaMain(4, argv, [] { return false; }), kExitPlatformFailed);
    EXPECT_FALSE(platform::breakKeysHooked());
}

}  // namespace
}  // namespace engine
