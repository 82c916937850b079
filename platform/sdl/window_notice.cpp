#include "platform/sdl/window_notice.h"

#include <algorithm>
#include <utility>

#include "platform/sdl/overlay_font.h"
#include "platform/video/vga.h"

namespace platform::sdl {

namespace {

// The font is scaled with the window so the text keeps its size against the picture: a glyph
// pixel is at least one window pixel, about one and a half screen pixels in a larger window.
int fontScale(PixelRect viewport) {
    return std::max(1, viewport.width * 3 / (2 * kScreenWidth));
}

// A line of text centred on a dark band whose top is at window row `top`.
void drawBand(SDL_Renderer* renderer, PixelRect viewport, const std::string& text, int top) {
    const int scale = fontScale(viewport);
    const int textWidth = static_cast<int>(text.size()) * kGlyphAdvance * scale - scale;
    const int padding = 3 * scale;
    const SDL_Rect band{
        std::max(viewport.x, viewport.x + (viewport.width - textWidth) / 2 - padding), top,
        std::min(viewport.width, textWidth + 2 * padding), kGlyphHeight * scale + 2 * padding};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 200);
    SDL_RenderFillRect(renderer, &band);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, SDL_ALPHA_OPAQUE);
    drawOverlayText(renderer, text, band.x + padding, band.y + padding, scale,
                    viewport.x + viewport.width);
}

}  // namespace

void WindowNotice::setPaused(bool paused) {
    changed_ = changed_ || paused != paused_;
    paused_ = paused;
}

void WindowNotice::showMessage(std::string text, Clock::time_point now) {
    message_ = std::move(text);
    messageEnd_ = now + kMessageTime;
    changed_ = true;
}

std::string WindowNotice::message(Clock::time_point now) const {
    return now < messageEnd_ ? message_ : std::string();
}

bool WindowNotice::takeChanged(Clock::time_point now) {
    const bool shown = now < messageEnd_;
    const bool changed = changed_ || shown != messageShown_;
    messageShown_ = shown;
    changed_ = false;
    return changed;
}

void WindowNotice::draw(SDL_Renderer* renderer, PixelRect viewport, Clock::time_point now) const {
    const std::string text = message(now);
    if (!paused_ && text.empty()) {
        return;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const int scale = fontScale(viewport);
    if (paused_) {
        const SDL_Rect whole{viewport.x, viewport.y, viewport.width, viewport.height};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 128);
        SDL_RenderFillRect(renderer, &whole);
        drawBand(renderer, viewport, kPausedText,
                 viewport.y + (viewport.height - kGlyphHeight * scale) / 2);
    }
    if (!text.empty()) {
        drawBand(renderer, viewport, text, viewport.y + 4 * scale);
    }
    SDL_SetRenderDrawBlendMode(renderer, mode);
}

}  // namespace platform::sdl
