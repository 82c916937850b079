/*
 * Draws the author overlay straight onto the SDL renderer, scaled from 320 x 200 screen
 * coordinates to the viewport. It shows region outlines and labels, a cursor line under the view,
 * and a red problem line at the top. The setters record in changed_ whether the window needs
 * redrawing, and takeChanged hands that out once. Region columns are bearings on a 1536-column
 * circle, which visibleSpans turns into runs of view columns.
 */
#include "platform/sdl/author_overlay.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/sdl/overlay_font.h"
#include "platform/video/vga.h"

namespace platform::sdl {

namespace {

constexpr int kColumns = 1536;
constexpr int kViewWidth = 320;
constexpr int kViewRows = 168;
constexpr int kViewTop = 16;        // screen row of the view's first row
constexpr int kCursorColumn = 160;  // view column of the cursor

struct Colour {
    Uint8 red, green, blue, alpha;
};
constexpr Colour kActive{255, 230, 40, 255};
constexpr Colour kInactive{150, 150, 150, 150};
constexpr Colour kLabelBack{0, 0, 0, 170};
constexpr Colour kProblemBack{150, 0, 0, 220};
constexpr Colour kText{255, 255, 255, 255};

// Both ends are inclusive. When column1 is not below column2 the region wraps: 1500 to 20 holds
// bearings 1510 and 10, and equal columns such as 100 to 100 hold every bearing.
bool inRegion(int column1, int column2, int bearing) {
    if (column1 < column2) {
        return column1 <= bearing && bearing <= column2;
    }
    return bearing >= column1 || bearing <= column2;
}

// Maps the 320 x 200 screen onto the viewport.
struct Mapping {
    PixelRect viewport;
    int x(int screenColumn) const {
        return viewport.x + screenColumn * viewport.width / kScreenWidth;
    }
    int y(int screenRow) const { return viewport.y + screenRow * viewport.height / kScreenHeight; }
};

void setColour(SDL_Renderer* renderer, Colour colour) {
    SDL_SetRenderDrawColor(renderer, colour.red, colour.green, colour.blue, colour.alpha);
}

// A line of text on a band of `back`, its top-left corner at (x, y).
void drawLabel(SDL_Renderer* renderer, const std::string& text, int x, int y, int scale, int right,
               Colour back) {
    const int width =
        std::min(static_cast<int>(text.size()) * kGlyphAdvance * scale + scale, right - x);
    const SDL_Rect band{x, y, width, kGlyphLine * scale};
    setColour(renderer, back);
    SDL_RenderFillRect(renderer, &band);
    setColour(renderer, kText);
    drawOverlayText(renderer, text, x + scale, y + scale, scale, right);
}

void outline(SDL_Renderer* renderer, const SDL_Rect& box, int thickness) {
    // Draws rectangles one pixel further in each time, stopping before they would fold over a
    // small box.
    for (int i = 0; i < thickness && 2 * i < box.w && 2 * i < box.h; ++i) {
        const SDL_Rect line{box.x + i, box.y + i, box.w - 2 * i, box.h - 2 * i};
        SDL_RenderDrawRect(renderer, &line);
    }
}

}  // namespace

std::vector<ViewSpan> visibleSpans(int column1, int column2, int bearing) {
    std::vector<ViewSpan> spans;
    for (int column = 0; column < kViewWidth; ++column) {
        // This is the bearing under this view column, and the double modulo keeps it in 0..1535.
        // For example, bearing 10 at column 0 gives -150, which becomes 1386.
        const int under = ((bearing + column - kCursorColumn) % kColumns + kColumns) % kColumns;
        if (!inRegion(column1, column2, under)) {
            continue;
        }
        // Adjacent columns extend the last run, so a wrapped region seen across the seam yields
        // two runs.
        if (!spans.empty() && spans.back().last == column - 1) {
            spans.back().last = column;
        } else {
            spans.push_back({column, column});
        }
    }
    return spans;
}

double bearingDegrees(int column) {
    // Column 1504 gives 0 degrees and column 0 gives 7.5.
    return ((column + 32) % kColumns) * 360.0 / kColumns;
}

void AuthorOverlay::setFacts(OverlayFacts facts) {
    if (facts == facts_) {
        return;
    }
    facts_ = std::move(facts);
    // Facts change the picture only while the overlay shows, but an earlier change still waiting
    // is kept.
    changed_ = changed_ || visible_;
}

void AuthorOverlay::setProblem(std::string problem) {
    if (problem == problem_) {
        return;
    }
    problem_ = std::move(problem);
    // This is marked whether or not the overlay is visible, since draw shows a problem either way.
    changed_ = true;
}

void AuthorOverlay::toggle() {
    visible_ = !visible_;
    changed_ = true;
}

bool AuthorOverlay::takeChanged() {
    return std::exchange(changed_, false);
}

void AuthorOverlay::draw(SDL_Renderer* renderer, PixelRect viewport) const {
    if (!visible_ && problem_.empty()) {
        return;
    }
    const Mapping map{viewport};
    // The scale is a whole number of at least 1: a 1920-wide viewport gives 3 and a 1000-wide one
    // gives 1.
    const int scale = std::max(1, viewport.width / 640);
    const int right = viewport.x + viewport.width;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (visible_) {
        for (const OverlayRegion& region : facts_.regions) {
            // Rows are clipped to the view's 168 rows, and a region wholly outside them draws
            // nothing.
            const int row1 = std::max(region.row1, 0);
            const int row2 = std::min(region.row2, kViewRows - 1);
            if (row1 > row2) {
                continue;
            }
            for (const ViewSpan& span :
                 visibleSpans(region.column1, region.column2, facts_.bearing)) {
                // Width and height are the mapped far edge minus the mapped near edge, so
                // neighbouring boxes meet without rounding gaps.
                const SDL_Rect box{map.x(span.first), map.y(kViewTop + row1),
                                   map.x(span.last + 1) - map.x(span.first),
                                   map.y(kViewTop + row2 + 1) - map.y(kViewTop + row1)};
                setColour(renderer, region.active ? kActive : kInactive);
                outline(renderer, box, region.active ? 2 * scale : scale);
                // A label may run wider than a narrow box, up to 12 glyphs, but never past the
                // viewport's right edge.
                drawLabel(renderer, region.label, box.x + 2 * scale, box.y + 2 * scale, scale,
                          std::min(right, box.x + std::max(box.w, kGlyphAdvance * scale * 12)),
                          kLabelBack);
            }
        }
        char cursor[96];
        std::snprintf(cursor, sizeof cursor, "bearing %.2f deg  column %d  row %d",
                      bearingDegrees(facts_.bearing), facts_.bearing, facts_.row);
        // Placed just below the view's last row.
        drawLabel(renderer, cursor, viewport.x, map.y(kViewTop + kViewRows) + scale, scale, right,
                  kLabelBack);
    }
    if (!problem_.empty()) {
        drawLabel(renderer, problem_, viewport.x, viewport.y, scale, right, kProblemBack);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

}  // namespace platform::sdl
