/*
 * Opens the game's window and renderer and turns each 320 x 200 palette frame into a picture at
 * the window's resolution. The constructor picks the renderer kind and creates the hidden window,
 * the renderer and the streaming screen texture. upload() writes rows through the palette table,
 * draw() scales the screen into the 4:3 viewport and lays the overlay, captions and notice over
 * it, and present() shows it; read() belongs between draw() and present(). For the sharp scaling,
 * draw() first enlarges the screen by whole pixels into a render-target texture that is kept until
 * its size changes or recreateTextures() drops it.
 */
#include "platform/sdl/sdl_window.h"

#include <stdexcept>
#include <vector>

#include "platform/sdl/graphics_device.h"
#include "platform/video/vga.h"

namespace platform::sdl {

namespace {

// Until the mouse is captured it turns nothing, and the title says what to do about it.
constexpr const char* kTitle = "vrama (click in the window to play)";
constexpr const char* kCapturedTitle = "vrama (Ctrl+F10 releases the mouse)";
// Pixels are 32-bit words 0xAARRGGBB, as PaletteLookup builds them.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Adds SDL's last error to the message and throws, so every set-up failure leaves the constructor
// as std::runtime_error.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// Display 0's area without taskbars and docks where SDL can tell it, else the display's whole
// bounds; this is what the configured window size is fitted to.
PixelSize usableDisplayArea() {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_GetDisplayBounds(0, &usable);
    }
    return {usable.w, usable.h};
}

// An explicit choice wins; kAuto draws in software only when machineHasGraphicsDevice() reports no
// graphics device.
bool drawsInSoftware(Renderer renderer) {
    switch (renderer) {
        case Renderer::kAccelerated:
            return false;
        case Renderer::kSoftware:
            return true;
        case Renderer::kAuto:
            break;
    }
    return !machineHasGraphicsDevice();
}

// The renderer asked for, the other kind when that one cannot be had; render targets for the
// sharp scaling when the renderer has them.
RendererHandle makeRenderer(SDL_Window* window, bool software, bool vsync) {
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                               (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // Software first gives: software with targets, plain software, then accelerated. Otherwise
    // accelerated is tried first. A renderer without render targets still works, but draw() then
    // skips the whole-pixel enlargement.
    std::vector<Uint32> attempts{SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE,
                                 SDL_RENDERER_SOFTWARE};
    attempts.insert(software ? attempts.end() : attempts.begin(), accelerated);
    for (const Uint32 flags : attempts) {
        // Index -1 lets SDL pick the first driver that supports these flags.
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
            return RendererHandle(renderer);
        }
    }
    // Reached only when all three attempts fail.
    fail("cannot draw into the window");
}

}  // namespace

// video_ is the first member, so SDL video is started before the window is created and stopped
// only after the textures, renderer and window are destroyed in reverse order.
SdlWindow::SdlWindow(const WindowSettings& settings) : scaling_(settings.scaling) {
    const PixelSize size =
        windowSizeFromSettings(settings.windowWidth, settings.windowHeight, usableDisplayArea());
    const bool software = drawsInSoftware(settings.renderer);
    // SDL would otherwise put even its own drawing through OpenGL to reach the window, which
    // brings back the start-up cost the software renderer is there to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
    // Hidden so nothing appears before show(); resizable to any shape because draw() letterboxes;
    // high-DPI so the renderer's output may have more pixels than the window has points.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.width, size.height, flags));
    if (!window_) {
        fail("cannot open a window");
    }
    // 200 * 6 / 5 = 240, so the smallest window is 320 x 240, the 4:3 shape the screen is shown
    // at.
    SDL_SetWindowMinimumSize(window_.get(), kScreenWidth, kScreenHeight * 6 / 5);
    renderer_ = makeRenderer(window_.get(), software, settings.vsync);
    SDL_RendererInfo info{};
    // If the renderer cannot be queried, renderTargets_ stays false and draw() always uses the
    // screen texture directly.
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        renderTargets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        textureLimit_ = {info.max_texture_width, info.max_texture_height};
    }
    makeScreenTexture();
}

// Streaming access lets upload() lock single row bands; the texture is always 320 x 200 and the
// renderer stretches it.
void SdlWindow::makeScreenTexture() {
    screen_.reset(SDL_CreateTexture(renderer_.get(), kPixelFormat, SDL_TEXTUREACCESS_STREAMING,
                                    kScreenWidth, kScreenHeight));
    if (!screen_) {
        fail("cannot make the screen texture");
    }
    // Only the smooth scaling draws the screen texture with filtering; the sharp scaling
    // enlarges it by whole pixels first.
    SDL_SetTextureScaleMode(
        screen_.get(), scaling_ == Scaling::kSmooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// The enlargement is dropped and remade by enlarged() at the next sharp draw, the captions forget
// theirs, and the new screen texture holds no frame until the caller uploads a whole one.
void SdlWindow::recreateTextures() {
    enlarged_.reset();
    enlargedSize_ = {};
    if (captions_ != nullptr) {
        captions_->forgetTextures();
    }
    makeScreenTexture();
}

void SdlWindow::show() {
    SDL_ShowWindow(window_.get());
    SDL_RaiseWindow(window_.get());
    shown_ = true;
}

void SdlWindow::hide() {
    SDL_HideWindow(window_.get());
    shown_ = false;
}

// A band of zero or fewer rows does nothing and counts as success.
bool SdlWindow::upload(const std::uint8_t* frame, const PaletteLookup& palette, RowBand band) {
    if (band.count <= 0) {
        return true;
    }
    // Only the band is locked: the renderer then sends only those rows to the graphics card.
    const SDL_Rect rows{0, band.first, kScreenWidth, band.count};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(screen_.get(), &rows, &pixels, &pitch) != 0) {
        return false;
    }
    // Converts band.count rows from frame row band.first into the locked area, stepping by SDL's
    // pitch, which may be wider than 320 * 4 bytes.
    palette.convert(frame, pixels, pitch, band.first, band.count);
    SDL_UnlockTexture(screen_.get());
    return true;
}

// The target is made again only when the size from sharpIntermediateSize changes, so a steady
// window reuses one texture. A failed creation returns nullptr and leaves enlargedSize_ empty, so
// the next call tries again.
SDL_Texture* SdlWindow::enlarged(PixelSize destination) {
    const PixelSize size = sharpIntermediateSize(destination, textureLimit_);
    if (!enlarged_ || size != enlargedSize_) {
        enlarged_.reset(SDL_CreateTexture(renderer_.get(), kPixelFormat, SDL_TEXTUREACCESS_TARGET,
                                          size.width, size.height));
        enlargedSize_ = enlarged_ ? size : PixelSize{};
        if (enlarged_) {
            SDL_SetTextureScaleMode(enlarged_.get(), SDL_ScaleModeLinear);
        }
    }
    return enlarged_.get();
}

void SdlWindow::draw() {
    SDL_Renderer* renderer = renderer_.get();
    const PixelRect viewport = fourThreeViewport(outputSize());
    SDL_Texture* source = screen_.get();
    // The screen is copied onto the whole enlarged target, the window becomes the target again,
    // and the enlargement is the source. When the target cannot be made or selected, the screen
    // texture is drawn directly.
    if (scaling_ == Scaling::kSharp && renderTargets_) {
        if (SDL_Texture* target = enlarged({viewport.width, viewport.height});
            target != nullptr && SDL_SetRenderTarget(renderer, target) == 0) {
            SDL_RenderCopy(renderer, screen_.get(), nullptr, nullptr);
            SDL_SetRenderTarget(renderer, nullptr);
            source = target;
        }
    }
    // Clearing the whole back buffer to black makes the bars around the 4:3 viewport black.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    const SDL_Rect destination{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderCopy(renderer, source, nullptr, &destination);
    // Overlay, then captions, then notice, so the notice lies on top.
    if (overlay_ != nullptr) {
        overlay_->draw(renderer, viewport);
    }
    if (captions_ != nullptr) {
        captions_->draw(renderer, viewport);
    }
    if (notice_ != nullptr) {
        notice_->draw(renderer, viewport, WindowNotice::Clock::now());
    }
}

// Reads the output at its pixel size, three bytes per pixel with rows packed at width * 3; 1280 x
// 960 needs 3,686,400 bytes. The size_t cast keeps the product out of int arithmetic.
bool SdlWindow::read(image::RgbPicture& picture, std::string& error) {
    const PixelSize size = outputSize();
    picture.width = size.width;
    picture.height = size.height;
    picture.rgb.assign(static_cast<std::size_t>(size.width) * size.height * 3, 0);
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, picture.rgb.data(),
                             size.width * 3) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

// Chooses the new state from the window's current flag, so each call flips between desktop
// fullscreen and windowed.
void SdlWindow::toggleFullscreen() {
    const bool fullscreen =
        (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::captureMouse(bool captured) {
    // Where relative mode is missing (no pointer device), motion events still carry their
    // relative part, so the game goes on working either way.
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    captured_ = captured;
    updateTitle();
}

// Equal text leaves the title alone, so a caller may set the same note every frame without an SDL
// call each time.
void SdlWindow::setTitleNote(std::string note) {
    if (note != titleNote_) {
        titleNote_ = std::move(note);
        updateTitle();
    }
}

void SdlWindow::setTitleState(std::string state) {
    if (state != titleState_) {
        titleState_ = std::move(state);
        updateTitle();
    }
}

// With the mouse captured, state "Paused" and note "(recording)", the title is the captured title,
// then " - Paused", then " (recording)".
void SdlWindow::updateTitle() {
    std::string title = captured_ ? kCapturedTitle : kTitle;
    if (!titleState_.empty()) {
        title += " - " + titleState_;
    }
    if (!titleNote_.empty()) {
        title += " " + titleNote_;
    }
    SDL_SetWindowTitle(window_.get(), title.c_str());
}

// Falls back to the window size, in points, when SDL cannot report the output's pixel size.
PixelSize SdlWindow::outputSize() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0) {
        SDL_GetWindowSize(window_.get(), &width, &height);
    }
    return {width, height};
}

}  // namespace platform::sdl
