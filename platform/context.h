#pragma once
// The one process-wide set of platform services. A program's main fills it in with real or
// headless backends before any game code runs; tests fill it with their own. Game code reaches
// the platform only through here.

namespace platform {

class Clock;
class Console;
class Vga;
class KeyboardBuffer;
class MouseDriver;
class MissingFileReporter;
namespace dos {
class FileSystem;
class CommandInterpreter;
}  // namespace dos
namespace sound {
class SoundKit;
}  // namespace sound

struct Context {
    dos::FileSystem* files = nullptr;
    Clock* clock = nullptr;
    Console* console = nullptr;
    // Standard error; programs that report faults there set it.
    Console* errors = nullptr;
    Vga* vga = nullptr;
    KeyboardBuffer* keyboard = nullptr;
    MouseDriver* mouse = nullptr;
    // Runs commands and batch files the way the command interpreter of DOS would.
    dos::CommandInterpreter* commands = nullptr;
    sound::SoundKit* sound = nullptr;  // none: the game is silent
    // Where game files that would not open are named; none: nowhere.
    MissingFileReporter* missingFiles = nullptr;
};

Context& context();

// Installs `services` for the lifetime of the guard and puts the previous set back afterwards,
// so that a test can run game code on backends of its own.
class ContextScope {
  public:
    explicit ContextScope(const Context& services);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

  private:
    Context saved_;
};

}  // namespace platform
