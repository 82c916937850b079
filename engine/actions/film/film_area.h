#pragma once
// Where a film's pixels land: the film's own rectangle placed in the 320 x 168 view. Every write
// is cut to what lies both inside the film's rectangle and inside the view, so a film larger than
// the view shows its top-left part and a run or packet that overshoots its row stops at the row's
// end instead of spilling into the next one.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/state/screen.h"

namespace engine::film {

struct FilmArea {
    std::uint8_t* view = nullptr;  // kViewWidth x kViewHeight
    std::int32_t x = 0;            // view column of the film's left edge
    std::int32_t y = 0;            // view row of the film's top edge
    std::int32_t width = 0;        // the film's size as its header gives it
    std::int32_t height = 0;

    // Film columns 0 to visibleWidth() - 1 and rows 0 to visibleHeight() - 1 are in the view.
    std::int32_t visibleWidth() const { return std::clamp(kViewWidth - x, 0, width); }
    std::int32_t visibleHeight() const { return std::clamp(kViewHeight - y, 0, height); }

    // Film row `row`, columns from `column` on, receive `count` bytes; whatever falls outside is
    // dropped. Positions are 64-bit: a hostile chunk can push them far past any row.
    void put(std::int64_t row, std::int64_t column, const std::uint8_t* bytes,
             std::int64_t count) const {
        std::int64_t first = 0;
        std::int64_t last = 0;
        if (visibleSpan(row, column, count, first, last)) {
            std::memcpy(at(row, first), bytes + (first - column),
                        static_cast<size_t>(last - first));
        }
    }

    void fill(std::int64_t row, std::int64_t column, std::uint8_t value, std::int64_t count) const {
        std::int64_t first = 0;
        std::int64_t last = 0;
        if (visibleSpan(row, column, count, first, last)) {
            std::memset(at(row, first), value, static_cast<size_t>(last - first));
        }
    }

  private:
    bool visibleSpan(std::int64_t row, std::int64_t column, std::int64_t count, std::int64_t& first,
                     std::int64_t& last) const {
        if (row < 0 || row >= visibleHeight() || count <= 0) {
            return false;
        }
        first = std::max<std::int64_t>(column, 0);
        last = std::min<std::int64_t>(column + count, visibleWidth());
        return first < last;
    }

    std::uint8_t* at(std::int64_t row, std::int64_t column) const {
        return view + (y + row) * kViewWidth + x + column;
    }
};

}  // namespace engine::film
