/*
 * Reads key bytes one at a time from standard input into the keyboard buffer. For each read, a
 * terminal is switched to non-canonical, unechoed mode, polled, read for at most one byte and
 * restored to its saved settings, so line mode is back between reads. pump only looks;
 * waitForInput blocks.
 */
#include "platform/console/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/input/keyboard_buffer.h"

namespace platform {

namespace {

constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kEscapeScan = 0x01;

// Reads one byte with the terminal in character mode; -1 at the end of the input. `waitMs` -1
// waits as long as it takes, 0 only looks.
int readTerminalByte(int waitMs) {
    termios saved{};
    const bool isTerminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (isTerminal) {
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    // The value stays -2 when poll found nothing, and deliver pushes nothing for it.
    int result = -2;  // nothing there yet
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = 0;
    while ((ready = ::poll(&input, 1, waitMs)) < 0 && errno == EINTR) {
    }
    if (ready > 0) {
        unsigned char byte = 0;
        ssize_t n = 0;
        while ((n = ::read(STDIN_FILENO, &byte, 1)) < 0 && errno == EINTR) {
        }
        // A read of 0 bytes is the end of input, reported as -1.
        result = n == 1 ? byte : -1;
    }
    if (isTerminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
    return result;
}

void deliver(KeyboardBuffer& keyboard, int byte) {
    if (byte == -1) {
        // End of input becomes Esc, so a program waiting for a key is released.
        keyboard.push(kEscape, kEscapeScan);
    } else if (byte >= 0) {
        keyboard.push(static_cast<std::uint8_t>(byte), 0);
    }
}

}  // namespace

bool standardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

bool standardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

void TerminalKeys::pump(KeyboardBuffer& keyboard, MouseDriver&) {
    deliver(keyboard, readTerminalByte(0));
}

void TerminalKeys::waitForInput(KeyboardBuffer& keyboard, MouseDriver&) {
    deliver(keyboard, readTerminalByte(-1));
}

}  // namespace platform
