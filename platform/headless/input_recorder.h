#pragma once
// Writes the keys, mouse motion and buttons a game received as an input script (its format is in
// the README), each at the frame by which a replay delivers it, so that vrama-replay plays the
// game again exactly.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One word for a POSIX shell: as it is when it holds only characters no shell treats specially,
// else in single quotes.
std::string shellWord(std::string_view word);

// What a replay of a recording needs to see the game as the window's game saw it: the directory
// the game was started in (where it found its sound set-up), the drive table its DOS paths went
// through ("" for the standard one) and its command line.
struct ReplaySetup {
    std::string replayProgram;  // vrama-replay, as the shell should find it
    std::string startDirectory;
    std::string driveTable;
    std::string recording;          // the input script, as a host path
    std::vector<std::string> game;  // GAME DATADIR INSTALLDIR as vrama was given them
};

// A shell command that replays the recording from any directory:
// cd START && VRAMA_DRIVES=TABLE REPLAY --script RECORDING GAME DATADIR INSTALLDIR
std::string replayCommand(const ReplaySetup& setup);

class InputRecorder {
  public:
    // Lines go to `out`, which must outlive the recorder; each is flushed at once, so a game that
    // ends badly still leaves its recording up to that moment.
    explicit InputRecorder(std::ostream& out) : out_(out) {}

    // "# text": line ends and other control characters become spaces, so a comment stays one.
    void comment(std::string_view text);
    void key(std::uint64_t frame, std::uint8_t ascii, std::uint8_t scan);
    // At most kMaxScriptMotion either way: larger motion must be delivered in pieces.
    void motion(std::uint64_t frame, int dx, int dy);
    // The buttons now held (bit 0 left, bit 1 right): a release for each that came up, then a
    // press for each that went down, as the mouse driver takes such a change.
    void buttons(std::uint64_t frame, std::uint16_t held);
    // The frame the game ended at, written as motion that moves nothing: a replay then runs the
    // game to that frame before its closing Esc, even when the game ended on its own.
    void end(std::uint64_t frame);

    // Whether a line could not be written.
    bool failed() const { return out_.fail(); }

  private:
    void line(std::uint64_t frame, std::string_view event);

    std::ostream& out_;
    std::uint16_t held_ = 0;
};

}  // namespace platform
