#pragma once
// The game's window: the 320 x 200 screen drawn at 4:3 into a window of any shape, black around
// it, scaled the way the player chose.

#include <cstdint>
#include <string>

#include "platform/image/png_file.h"
#include "platform/sdl/author_overlay.h"
#include "platform/sdl/caption_overlay.h"
#include "platform/sdl/changed_rows.h"
#include "platform/sdl/palette_lookup.h"
#include "platform/sdl/screen_geometry.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/window_notice.h"
#include "platform/sdl/window_settings.h"
#include "platform/video/vga.h"

namespace platform::sdl {

class SdlWindow {
  public:
    // Opens the window hidden. Throws std::runtime_error when SDL cannot give a window.
    explicit SdlWindow(const WindowSettings& settings);

    void show();
    void hide();
    bool shown() const { return shown_; }

    // Puts rows `band` of a 320 x 200 frame into the screen texture through the palette table
    // (the other rows keep what they show). False when the texture could not be written.
    bool upload(const std::uint8_t* frame, const PaletteLookup& palette,
                RowBand band = {0, kScreenHeight});
    // Draws the screen texture into the window's back buffer.
    void draw();
    void present() { SDL_RenderPresent(renderer_.get()); }
    // Reads back what draw() left in the back buffer (call before present()).
    bool read(image::RgbPicture& picture, std::string& error);

    // The renderer lost its textures (a graphics device reset): makes new ones, to be uploaded.
    void recreateTextures();

    void toggleFullscreen();
    // Relative mouse mode while captured; the title says how to get the pointer back.
    void captureMouse(bool captured);
    // Words added to the title after what it says already ("" for none).
    void setTitleNote(std::string note);
    // The game's state as the title says it before any note ("" while it plays).
    void setTitleState(std::string state);
    // Drawn over the screen by every draw(); nullptr for none. Must outlive the window's use.
    void setOverlay(const AuthorOverlay* overlay) { overlay_ = overlay; }
    // Captions, drawn over the screen (and the author's overlay) by every draw(); nullptr for none.
    void setCaptions(CaptionOverlay* captions) { captions_ = captions; }
    // Drawn over the screen and the overlay by every draw(); the same rules.
    void setNotice(const WindowNotice* notice) { notice_ = notice; }

    PixelSize outputSize() const;
    std::uint32_t id() const { return SDL_GetWindowID(window_.get()); }

  private:
    void makeScreenTexture();
    void updateTitle();
    SDL_Texture* enlarged(PixelSize destination);

    SdlVideo video_;
    WindowHandle window_;
    RendererHandle renderer_;
    TextureHandle screen_;
    TextureHandle enlarged_;  // the whole-pixel enlargement of the sharp scaling
    PixelSize enlargedSize_;
    PixelSize textureLimit_;
    Scaling scaling_;
    bool renderTargets_ = false;
    bool shown_ = false;
    bool captured_ = false;
    std::string titleNote_;
    std::string titleState_;
    const AuthorOverlay* overlay_ = nullptr;
    CaptionOverlay* captions_ = nullptr;
    const WindowNotice* notice_ = nullptr;
};

}  // namespace platform::sdl
