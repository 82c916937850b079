#pragma once
// The game on a real display: the VGA's frame in a window, and the window's keys and mouse
// motion as the BIOS keyboard buffer and the mouse driver would have received them.
//
// A program wires it as the display of its Vga and the input source of its keyboard and mouse:
//     SdlScreen screen(settings, screenshotDirectory);
//     Vga vga(screen);
//     keyboard.connect(&screen, &mouse);
//     mouse.connect(&screen, &keyboard);

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/input_recorder.h"
#include "platform/input/input_source.h"
#include "platform/sdl/changed_rows.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/key_translation.h"
#include "platform/sdl/palette_lookup.h"
#include "platform/sdl/relative_motion.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_notice.h"
#include "platform/sdl/window_settings.h"
#include "platform/video/vga.h"

namespace platform::sdl {

class SdlScreen final : public Display, public InputSource {
  public:
    // Called at every retrace with the frame as presented and its number (1 for the first).
    using FrameObserver = std::function<void(const Vga& vga, std::uint64_t frame)>;

    // Opens the window (hidden until the game sets the graphics mode). Screenshots go into
    // `screenshotDirectory`. Throws std::runtime_error when there is no display.
    SdlScreen(const WindowSettings& settings, std::string screenshotDirectory);

    // Whether a window can be opened here at all; if not, why.
    static bool displayAvailable(std::string& why) { return SdlVideo::available(why); }

    void modeChanged(const Vga& vga) override;
    void retrace(const Vga& vga) override;

    void pump(KeyboardBuffer& keyboard, MouseDriver& mouse) override;
    void waitForInput(KeyboardBuffer& keyboard, MouseDriver& mouse) override;
    // For the stretches in which the game reads no input (scenes that end before they show a
    // frame): handles the window's events and answers whether the player has closed the window,
    // or pressed Esc since the game last took the keys. Either way the game is to end, and from
    // then on the keyboard answers as it does after a close.
    bool leaveRequested();

    // Whether the player has closed the window (the game's input then answers Esc). Looks at
    // the window's events first; delivers nothing to the game.
    bool windowClosed();

    // The game is paused (true) or goes on (false): the window dims the picture and says how to
    // go on, and so does the title. The game's screen stays as it is.
    void setPaused(bool paused);

    // Volume keys: minus (also on the keypad) softer, plus or equals louder, M mute and unmute,
    // as do a keyboard's own volume keys. Once a listener is set these keys belong to the window,
    // as F12 does, and the listener is told the level (0 to 100, 0 while muted) at once and at
    // every change; without one they are the game's keys as any other.
    using VolumeListener = std::function<void(int level)>;
    void setVolumeListener(VolumeListener listener);
    int volume() const { return muted_ ? 0 : volume_; }

    // What the window shows of the last frame, at the window's size in pixels.
    bool captureWindow(image::RgbPicture& picture, std::string& error);
    bool mouseCaptured() const { return captured_; }
    // How many times a frame went onto the screen (window redraws included).
    std::uint64_t framesPresented() const { return framesPresented_; }
    // Host path of the last screenshot written, "" when none was.
    const std::string& lastScreenshot() const { return lastScreenshot_; }

    // Author mode: F2 shows and hides `overlay`'s drawing over the picture (its facts are the
    // caller's to set), F5 asks for the position to be restarted, Shift+F12 writes what the window
    // shows, overlay included, as windowNNNN.png beside the screenshots. These keys then belong
    // to the window, as F12 does: the game never sees them and a recording does not hold them.
    void enableAuthorMode();
    AuthorOverlay* authorOverlay() { return overlay_.get(); }
    // Whether F5 was pressed since the last call.
    bool takeRestartRequest();
    // A parse error to show in the title and over the picture; "" clears it.
    void showProblem(const std::string& problem);

    // Captions over the lower part of the picture; F11 turns them on and off. The window's key,
    // like F12: the game never sees it and a recording does not hold it.
    CaptionOverlay& captions() { return *captions_; }
    void showCaption(const captions::Caption& caption) { captions_->add(caption); }

    // Retraces the game has waited for: the frame numbers of input scripts and replays.
    std::uint64_t frames() const { return frames_; }
    void setFrameObserver(FrameObserver observer) { observer_ = std::move(observer); }
    // Every key, motion and button change handed to the game is also written to `recorder`
    // (which must outlive the screen), at the frame a replay delivers it; nullptr stops that.
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }

  private:
    using Moment = std::chrono::steady_clock::time_point;

    // Display side.
    bool differsFromShown(const Vga& vga) const;
    void show(const Vga& vga);
    void present();
    void redraw();
    void refreshIfStale();
    void takeScreenshot();
    void takeWindowShot();
    // Whether anything the window draws over the picture has changed since it was last drawn.
    bool overlaysChanged();
    bool handleAuthorKey(SDL_Keycode code, std::uint16_t modifiers, bool repeat);
    bool handleVolumeKey(SDL_Keycode code, std::uint16_t modifiers, bool repeat);

    // Input side.
    void drainEvents();
    void handleEvent(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleButton(const SDL_MouseButtonEvent& button);
    void handleWindowEvent(const SDL_WindowEvent& window);
    void queueKey(BiosKey key);
    // Records a change of the buttons held, the mouse's and the controllers' together.
    void pushButtons();
    void capture();
    void release();
    // Hands what has come to the game, as a replay would at `frame`; in a wait for a key it
    // stops after the first key, as a replay's wait does.
    void deliver(KeyboardBuffer& keyboard, MouseDriver& mouse, std::uint64_t frame,
                 bool untilFirstKey);

    WindowSettings settings_;
    std::string screenshotDirectory_;
    std::string lastScreenshot_;
    SdlWindow window_;
    Gamepads gamepads_;
    PaletteLookup palette_;
    FramePacer pacer_;

    // The frame last put on screen, for redrawing and screenshots.
    const Vga* vga_ = nullptr;
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> shownFrame_{};
    std::array<std::uint8_t, 768> shownDac_{};
    bool frameShown_ = false;
    // Whether the window's texture holds shownFrame_ (it does not before the first frame, after
    // a failed upload or after the graphics device was reset), so that a frame need only send
    // the rows that changed.
    bool textureCurrent_ = false;
    Moment lastPresent_{};
    std::uint64_t framesPresented_ = 0;
    std::uint64_t frames_ = 0;
    FrameObserver observer_;

    // Input waiting for the next pump.
    std::deque<BiosKey> keys_;
    RelativeMotion motion_;
    int pendingX_ = 0;
    int pendingY_ = 0;
    std::uint16_t buttons_ = 0;  // the mouse's, while captured
    // Every change of the buttons since the last pump, in order: a click that comes and goes
    // between two pumps still reaches the driver, which keeps it for the game.
    std::deque<std::uint16_t> buttonChanges_;
    bool captured_ = false;
    bool closed_ = false;  // the player closed the window
    std::uint64_t keysDelivered_ = 0;
    // Input reaches the game only at the first poll after each retrace (or while it waits for a
    // key), the moments a replay delivers it: whatever the player does, a recording reproduces
    // the game exactly.
    bool deliveredThisFrame_ = false;
    InputRecorder* recorder_ = nullptr;
    bool closeRecorded_ = false;

    std::unique_ptr<AuthorOverlay> overlay_;
    std::unique_ptr<CaptionOverlay> captions_;
    bool restartRequested_ = false;
    WindowNotice notice_;
    VolumeListener volumeListener_;
    int volume_ = 100;
    bool muted_ = false;
};

}  // namespace platform::sdl
