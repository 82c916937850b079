#pragma once
// SDL reaches the sound card and the display through libraries it loads as it goes (ALSA for
// sound, the Wayland client for a display), and these print their own errors straight onto the
// terminal: a machine without a sound card gets eight lines of ALSA's configuration trouble, one
// without a display a line about XDG_RUNTIME_DIR. The program says what failed in one line of its
// own instead; these objects keep the libraries' lines away while SDL looks for a device.

namespace platform::sdl {

// While one lives, the error output of the libraries SDL loads for sound (ALSA) or for a display
// (the Wayland client) goes nowhere. Our own output and anything written to standard error by
// other means (a crash's report included) is untouched: only the libraries' own error hooks are
// turned off, and put back to printing afterwards.
class QuietLibraries {
  public:
    enum class For { sound, display };
    explicit QuietLibraries(For what);
    ~QuietLibraries();
    QuietLibraries(const QuietLibraries&) = delete;
    QuietLibraries& operator=(const QuietLibraries&) = delete;

  private:
    For what_;
};

}  // namespace platform::sdl
