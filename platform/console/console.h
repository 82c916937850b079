#pragma once
// Text-mode output: what DOS printed on the screen in mode 03h goes to the terminal.

#include <string>
#include <string_view>

namespace platform {

class Console {
  public:
    virtual ~Console() = default;
    // Must not allocate: the out-of-memory path prints through it.
    virtual void write(std::string_view text) = 0;
};

// Standard output (or another descriptor such as standard error), written straight through so
// nothing waits in a buffer when the process ends.
class TerminalConsole final : public Console {
  public:
    explicit TerminalConsole(int descriptor = 1) : descriptor_(descriptor) {}
    void write(std::string_view text) override;

  private:
    int descriptor_;
};

// Collects what was written, for tests.
class CapturedConsole final : public Console {
  public:
    void write(std::string_view text) override { text_.append(text); }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// One line on standard error (the context's error console when one is set), for whoever runs the
// program from a terminal (an author, a tester): a file that could not be read, a saved game
// abandoned. The player's screen never shows these.
void reportProblem(std::string_view line);

}  // namespace platform
