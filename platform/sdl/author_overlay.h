#pragma once
// What the window shows an author over the game, at the window's own resolution: the current
// script's objects (each region outlined where it lies in the view, labelled with its icon name,
// dimmed while its conditions do not hold), the cursor's bearing and row, and a script's parse
// error. None of it goes into the game's 320 x 200 screen, so frames, screenshots and recordings
// are the same with it as without.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/screen_geometry.h"

namespace platform::sdl {

// One object. Columns are bearings, the panorama column at the view's left edge, as regions are
// written: the object is under the cursor while the bearing is from column1 to column2 (past
// 1535 round to 0 when column1 is not below column2); rows are rows of the view.
struct OverlayRegion {
    int column1 = 0;
    int column2 = 0;
    int row1 = 0;
    int row2 = 0;
    std::string label;
    bool active = false;
    bool operator==(const OverlayRegion&) const = default;
};

struct OverlayFacts {
    std::vector<OverlayRegion> regions;
    int bearing = 0;  // the view's left edge
    int row = 0;      // the cursor's row in the view
    bool operator==(const OverlayFacts&) const = default;
};

// A run of view columns, first to last.
struct ViewSpan {
    int first = 0;
    int last = 0;
    bool operator==(const ViewSpan&) const = default;
};

// The view columns (0 to 319) at which a region's columns show at `bearing`: each column that
// the cursor would have to be on for the bearing to lie in the region. A region that wraps, or
// that covers the whole circle, gives up to two runs.
std::vector<ViewSpan> visibleSpans(int column1, int column2, int bearing);

// The degrees a script would write for the bearing `column`.
double bearingDegrees(int column);

class AuthorOverlay {
  public:
    void setFacts(OverlayFacts facts);
    // A parse error to show over the picture; "" clears it.
    void setProblem(std::string problem);
    void toggle();
    bool visible() const { return visible_; }
    // True once after anything the window shows of the overlay has changed.
    bool takeChanged();

    // Draws onto the renderer's target, where the 320 x 200 screen fills `viewport`.
    void draw(SDL_Renderer* renderer, PixelRect viewport) const;

  private:
    OverlayFacts facts_;
    std::string problem_;
    bool visible_ = false;
    bool changed_ = false;
};

}  // namespace platform::sdl
