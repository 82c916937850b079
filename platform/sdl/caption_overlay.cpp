/*
 * Draws the captions a CaptionBoard holds as white text on translucent black boxes near the bottom
 * of the viewport, with the newest lowest and older ones stacked above. The SDL_ttf font is opened
 * on first draw at a size taken from the viewport height, and reopened when that size changes.
 * Rendered textures are cached by text, size and wrap width. takeChanged and draw both expire old
 * captions against a steady millisecond clock before looking at the board.
 */
#include "platform/sdl/caption_overlay.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

namespace platform::sdl {

namespace {

constexpr std::uint8_t kBoxAlpha = 190;
constexpr int kSmallestFont = 12;

}  // namespace

int captionFontPixels(PixelRect viewport) {
    // 720 rows give 30 pixels; 240 rows would give 10, so the floor of 12 applies.
    return std::max(kSmallestFont, viewport.height / 24);
}

const std::vector<std::string>& captionFontFiles() {
    // Tried in order, and the first that opens is used.
    static const std::vector<std::string> files = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    };
    return files;
}

CaptionOverlay::CaptionOverlay() = default;

CaptionOverlay::~CaptionOverlay() {
    // Textures go first, then the font, and TTF_Quit comes last, after the font is closed.
    cache_.clear();
    if (font_ != nullptr) {
        TTF_CloseFont(font_);
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
}

std::uint64_t CaptionOverlay::now() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

void CaptionOverlay::choose(bool on) {
    // changed_ is set only when on() really flips, and stays set until taken.
    changed_ = changed_ || on != this->on();
    chosen_ = on;
}

void CaptionOverlay::setDefault(bool on) {
    const bool before = this->on();
    default_ = on;
    changed_ = changed_ || before != this->on();
}

void CaptionOverlay::add(const captions::Caption& caption) {
    board_.add(caption, now());
}

bool CaptionOverlay::takeChanged() {
    board_.expire(now());
    const bool boardChanged = board_.takeChanged();
    // The board's flag is taken before the ||, so it is cleared even while captions are off or
    // changed_ is already set.
    return std::exchange(changed_, false) || (boardChanged && on());
}

bool CaptionOverlay::openFont(int pixels) {
    if (font_ != nullptr && fontPixels_ == pixels) {
        return true;
    }
    if (!ttfStarted_) {
        // On failure ttfStarted_ stays false, so each later draw tries again, but the message
        // prints only once.
        if (TTF_Init() != 0) {
            if (!fontMissingSaid_) {
                fontMissingSaid_ = true;
                std::fprintf(stderr, "vrama: captions cannot be drawn: %s\n", TTF_GetError());
            }
            return false;
        }
        ttfStarted_ = true;
    }
    if (font_ != nullptr) {
        TTF_CloseFont(font_);
        font_ = nullptr;
    }
    // Textures made at the old size would never match again.
    cache_.clear();
    for (const std::string& file : captionFontFiles()) {
        font_ = TTF_OpenFont(file.c_str(), pixels);
        if (font_ != nullptr) {
            fontPixels_ = pixels;
            return true;
        }
    }
    if (!fontMissingSaid_) {
        fontMissingSaid_ = true;
        std::fprintf(stderr,
                     "vrama: captions cannot be drawn: no caption font (%s; the package "
                     "fonts-dejavu-core has it)\n",
                     captionFontFiles().front().c_str());
    }
    return false;
}

const CaptionOverlay::Rendered* CaptionOverlay::render(SDL_Renderer* renderer,
                                                       const std::string& text, int wrapWidth) {
    // A cache hit needs the same text, font size and wrap width.
    for (const Rendered& rendered : cache_) {
        if (rendered.text == text && rendered.fontPixels == fontPixels_ &&
            rendered.wrapWidth == wrapWidth) {
            return &rendered;
        }
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font_, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (surface == nullptr) {
        return nullptr;
    }
    Rendered rendered{text,       fontPixels_,
                      wrapWidth,  TextureHandle(SDL_CreateTextureFromSurface(renderer, surface)),
                      surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!rendered.texture) {
        return nullptr;
    }
    // Only what shows now is kept: a caption seldom comes back once gone.
    if (cache_.size() > 2 * captions::CaptionBoard::kMaxShown) {
        cache_.erase(cache_.begin());
    }
    cache_.push_back(std::move(rendered));
    return &cache_.back();
}

void CaptionOverlay::draw(SDL_Renderer* renderer, PixelRect viewport) {
    board_.expire(now());
    if (!on() || board_.empty() || !openFont(captionFontPixels(viewport))) {
        return;
    }
    // A 30-pixel font gives a pad of 10 and a gap of 7.
    const int pad = std::max(2, fontPixels_ / 3);
    const int gap = std::max(2, fontPixels_ / 4);
    // Text wraps inside nine tenths of the viewport less both pads: a 1280-wide viewport with a
    // pad of 10 gives 1132.
    const int wrapWidth = viewport.width * 9 / 10 - 2 * pad;
    int bottom = viewport.y + viewport.height - std::max(4, viewport.height / 40);
    const auto captions = board_.shown();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Newest at the bottom, where the eye finds it; older ones move up.
    for (auto caption = captions.rbegin(); caption != captions.rend(); ++caption) {
        std::string text;
        for (const std::string& line : *caption) {
            // A caption's lines are joined with newlines, and the wrapped render also breaks them
            // where they run too wide.
            text += (text.empty() ? "" : "\n") + line;
        }
        const Rendered* rendered = render(renderer, text, wrapWidth);
        if (rendered == nullptr) {
            continue;
        }
        const SDL_Rect box{viewport.x + (viewport.width - rendered->width) / 2 - pad,
                           bottom - rendered->height - 2 * pad, rendered->width + 2 * pad,
                           rendered->height + 2 * pad};
        // Captions left out here stay on the board.
        if (box.y < viewport.y) {
            break;  // no room left above: the oldest do not show
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, kBoxAlpha);
        SDL_RenderFillRect(renderer, &box);
        const SDL_Rect where{box.x + pad, box.y + pad, rendered->width, rendered->height};
        SDL_RenderCopy(renderer, rendered->texture.get(), nullptr, &where);
        // The next, older caption's box sits above this one, separated by the gap.
        bottom = box.y - gap;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

}  // namespace platform::sdl
