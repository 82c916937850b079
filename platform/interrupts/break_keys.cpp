/*
 * Sets SIGQUIT and SIGINT to be ignored and restores their earlier handling on unhook. The saved
 * handlers and flags live in one function-local static shared by all three functions. previous[i]
 * belongs to kBreakSignals[i] both when saving and when restoring.
 */
#include "platform/interrupts/break_keys.h"

#include <csignal>
#include <cstdlib>

namespace platform {

namespace {

// Ctrl-Break first, then Ctrl-C: the order the hooks are made and undone in.
constexpr int kBreakSignals[] = {SIGQUIT, SIGINT};

struct SavedHandlers {
    struct sigaction previous[2];
    bool hooked = false;
    bool exitRegistered = false;
};

SavedHandlers& saved() {
    static SavedHandlers handlers;
    return handlers;
}

}  // namespace

void hookBreakKeys() {
    SavedHandlers& handlers = saved();
    if (handlers.hooked) {
        return;
    }
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int i = 0; i < 2; ++i) {
        sigaction(kBreakSignals[i], &ignore, &handlers.previous[i]);
    }
    handlers.hooked = true;
    // unhookBreakKeys is registered with atexit only once, so repeated hook and unhook cycles do
    // not stack exit calls.
    if (!handlers.exitRegistered) {
        handlers.exitRegistered = true;
        std::atexit(unhookBreakKeys);
    }
}

bool breakKeysHooked() {
    return saved().hooked;
}

void unhookBreakKeys() {
    SavedHandlers& handlers = saved();
    if (!handlers.hooked) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        sigaction(kBreakSignals[i], &handlers.previous[i], nullptr);
    }
    handlers.hooked = false;
}

}  // namespace platform
