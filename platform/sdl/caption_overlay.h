#pragma once
// Captions drawn by the window over the lower part of the picture, at the window's own
// resolution, in a clear font on a dark box: the newest at the bottom, older ones above it. None of
// it goes into the game's 320 x 200 screen, so frames, screenshots and recordings are the same
// with captions as without.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/captions/captions.h"
#include "platform/sdl/screen_geometry.h"
#include "platform/sdl/sdl_video.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

// The font's height in pixels for a picture shown in `viewport`: readable in a small window,
// not overwhelming in a large one.
int captionFontPixels(PixelRect viewport);

// The font files looked for, in order (the first that opens is used).
const std::vector<std::string>& captionFontFiles();

class CaptionOverlay {
  public:
    CaptionOverlay();
    ~CaptionOverlay();
    CaptionOverlay(const CaptionOverlay&) = delete;
    CaptionOverlay& operator=(const CaptionOverlay&) = delete;

    // Whether captions show: the player's choice when made (the setting or the key), else the
    // default the host gives (on while no sound is heard).
    void choose(bool on);
    void setDefault(bool on);
    bool on() const { return chosen_.value_or(default_); }
    void toggle() { choose(!on()); }

    // A caption to show from now on (kept even while captions are off: turned on, they show).
    void add(const captions::Caption& caption);
    // True once after what the window shows of the captions has changed, also by time passing.
    bool takeChanged();
    // What shows now, oldest first.
    std::vector<std::vector<std::string>> shown() const { return board_.shown(); }

    // Draws onto the renderer's target, where the 320 x 200 screen fills `viewport`.
    void draw(SDL_Renderer* renderer, PixelRect viewport);
    // The renderer lost its textures.
    void forgetTextures() { cache_.clear(); }

  private:
    struct Rendered {
        std::string text;
        int fontPixels = 0;
        int wrapWidth = 0;
        TextureHandle texture;
        int width = 0;
        int height = 0;
    };
    static std::uint64_t now();
    bool openFont(int pixels);
    const Rendered* render(SDL_Renderer* renderer, const std::string& text, int wrapWidth);

    captions::CaptionBoard board_;
    std::optional<bool> chosen_;
    bool default_ = false;
    bool changed_ = false;
    bool ttfStarted_ = false;
    bool fontMissingSaid_ = false;
    TTF_Font* font_ = nullptr;
    int fontPixels_ = 0;
    std::vector<Rendered> cache_;
};

}  // namespace platform::sdl
