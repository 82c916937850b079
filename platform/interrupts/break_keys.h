#pragma once
// Keeps the terminal's break keys from ending the game. Ctrl-C (SIGINT) and the terminal's quit
// key (SIGQUIT, the nearest thing a terminal has to Ctrl-Break) are ignored from the first call
// on; the previous handling is put back when the process ends by return or exit. In the game's
// window Ctrl with the letter c is turned into the plain letter by the keyboard itself.

namespace platform {

// Hooking again while hooked does nothing.
void hookBreakKeys();
bool breakKeysHooked();
// Puts the previous handling back at once (also done at exit).
void unhookBreakKeys();

}  // namespace platform
