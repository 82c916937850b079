// SdlScreen as the display: frames into the window at the 70 Hz beat, screenshots.
#include "platform/sdl/sdl_screen.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/image/png_file.h"
#include "platform/sdl/screenshot.h"

namespace platform::sdl {

namespace {
// A game that stops waiting for the retrace (it waits for a key, or works) still gets what it
// drew onto the screen this often, as the VGA would have shown it at once.
constexpr auto kStaleFrame = std::chrono::milliseconds(100);
}  // namespace

SdlScreen::SdlScreen(const WindowSettings& settings, std::string screenshotDirectory)
    : settings_(settings),
      screenshotDirectory_(std::move(screenshotDirectory)),
      window_(settings),
      gamepads_(settings),
      motion_(settings.mouseSensitivity),
      captions_(std::make_unique<CaptionOverlay>()),
      volume_(settings.volume) {
    if (settings.captions) {
        captions_->choose(*settings.captions);
    }
    window_.setCaptions(captions_.get());
    // Keys are translated from key codes; an input method would only get in the way.
    SDL_StopTextInput();
    window_.setNotice(&notice_);
}

void SdlScreen::modeChanged(const Vga& vga) {
    vga_ = &vga;
    if (vga.mode() == kModeGraphics) {
        window_.show();
        show(vga);
        present();
    } else {
        release();
        window_.hide();
    }
}

void SdlScreen::retrace(const Vga& vga) {
    // The beat is taken on entry: however long drawing takes, the call ends at the next one.
    const FramePacer::TimePoint beat = pacer_.nextBoundary();
    vga_ = &vga;
    drainEvents();
    // A frame the same as the one on screen is not drawn again: a player standing still costs
    // next to nothing. The window still redraws itself when the system asks (expose, resize).
    // What the author's overlay, the captions and the window's notices show goes over the frame,
    // so a change of it draws again too.
    const bool overlayChanged = overlaysChanged();
    const bool fresh =
        window_.shown() && vga.mode() == kModeGraphics && (differsFromShown(vga) || overlayChanged);
    if (fresh) {
        show(vga);
    }
    if (fresh && settings_.vsync) {
        present();  // waits for the display's refresh
    }
    FramePacer::sleepUntil(beat);
    if (fresh && !settings_.vsync) {
        present();
    }
    ++frames_;
    deliveredThisFrame_ = false;
    if (observer_) {
        observer_(vga, frames_);
    }
}

void SdlScreen::present() {
    window_.present();
    ++framesPresented_;
    lastPresent_ = std::chrono::steady_clock::now();
}

bool SdlScreen::overlaysChanged() {
    // Each is asked: each forgets its change once told.
    const bool author = overlay_ && overlay_->takeChanged();
    const bool captions = captions_->takeChanged();
    const bool notice = notice_.takeChanged(std::chrono::steady_clock::now());
    return author || captions || notice;
}

bool SdlScreen::differsFromShown(const Vga& vga) const {
    return !frameShown_ || vga.dac() != shownDac_ ||
           !std::equal(shownFrame_.begin(), shownFrame_.end(), vga.frameBuffer());
}

void SdlScreen::show(const Vga& vga) {
    const bool recoloured = palette_.update(vga.dac());
    // New colours change every pixel; otherwise only the rows that differ from the texture's.
    const RowBand band = recoloured || !textureCurrent_
                             ? RowBand{0, kScreenHeight}
                             : changedRows(shownFrame_.data(), vga.frameBuffer());
    // A texture that could not be written is sent whole with the next frame that differs.
    textureCurrent_ = window_.upload(vga.frameBuffer(), palette_, band);
    const std::size_t offset = static_cast<std::size_t>(band.first) * kScreenWidth;
    std::copy_n(vga.frameBuffer() + offset, static_cast<std::size_t>(band.count) * kScreenWidth,
                shownFrame_.begin() + static_cast<std::ptrdiff_t>(offset));
    shownDac_ = vga.dac();
    frameShown_ = true;
    window_.draw();
}

void SdlScreen::redraw() {
    if (!frameShown_ || !window_.shown()) {
        return;
    }
    window_.draw();
    present();
}

void SdlScreen::refreshIfStale() {
    if (vga_ == nullptr || vga_->mode() != kModeGraphics || !window_.shown() ||
        std::chrono::steady_clock::now() - lastPresent_ < kStaleFrame) {
        return;
    }
    if (!differsFromShown(*vga_) && !overlaysChanged()) {
        lastPresent_ = std::chrono::steady_clock::now();
        return;
    }
    show(*vga_);
    present();
}

bool SdlScreen::captureWindow(image::RgbPicture& picture, std::string& error) {
    window_.draw();
    const bool read = window_.read(picture, error);
    window_.present();
    return read;
}

void SdlScreen::setPaused(bool paused) {
    if (paused == notice_.paused()) {
        return;
    }
    notice_.setPaused(paused);
    // Plain ASCII: a title outside Latin-1 reaches tools that read the old window name garbled.
    window_.setTitleState(paused ? WindowNotice::kPausedText : "");
    // The game draws nothing while it waits, so the window shows the change itself.
    redraw();
    notice_.takeChanged(std::chrono::steady_clock::now());
}

void SdlScreen::setVolumeListener(VolumeListener listener) {
    volumeListener_ = std::move(listener);
    if (volumeListener_) {
        volumeListener_(volume());
    }
}

void SdlScreen::enableAuthorMode() {
    if (!overlay_) {
        overlay_ = std::make_unique<AuthorOverlay>();
        window_.setOverlay(overlay_.get());
    }
}

bool SdlScreen::takeRestartRequest() {
    return std::exchange(restartRequested_, false);
}

void SdlScreen::showProblem(const std::string& problem) {
    if (overlay_) {
        overlay_->setProblem(problem);
    }
    window_.setTitleNote(problem.empty() ? std::string() : "- " + problem);
}

void SdlScreen::takeWindowShot() {
    if (!frameShown_) {
        return;
    }
    image::RgbPicture picture;
    std::string error;
    const std::string path = nextScreenshotPath(screenshotDirectory_, "window");
    if (path.empty()) {
        error = screenshotDirectory_ + ": no free name left";
    } else if (captureWindow(picture, error) && image::writePng(path, picture, error)) {
        return;
    }
    std::fprintf(stderr, "vrama: window picture not saved: %s\n", error.c_str());
}

void SdlScreen::takeScreenshot() {
    if (!frameShown_) {
        return;
    }
    std::string error;
    const std::string path =
        saveScreenshot(shownFrame_.data(), shownDac_, screenshotDirectory_, error);
    if (path.empty()) {
        // The game owns the terminal's lines; one line on the error stream is all we may say.
        std::fprintf(stderr, "vrama: screenshot not saved: %s\n", error.c_str());
        return;
    }
    lastScreenshot_ = path;
}

}  // namespace platform::sdl
