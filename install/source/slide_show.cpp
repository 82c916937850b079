/*
 * Loads whichever of a fixed list of pictures exist and cycles through them. loadBitmaps must run
 * first: it fills bitmaps_ from index 0 with no gaps and counts them in nBitmaps_. showNextBitmap
 * uses that count to wrap current_, and freeBitmaps releases the pictures and resets both
 * counters.
 */
#include "install/source/slide_show.h"

#include "install/source/contract.h"
#include "install/source/file_metrics.h"

namespace install {

namespace {

constexpr const char* kNames[] = {"install.tga",  "install1.tga", "install2.tga", "install3.tga",
                                  "install4.tga", "install5.tga", "install6.tga", "install7.tga",
                                  "install8.tga", "install9.tga"};

}  // namespace

void SlideShow::loadBitmaps() {
    const std::uint32_t nNames = sizeof kNames / sizeof kNames[0];
    // Every listed name may exist, so the list must fit bitmaps_.
    require(nNames <= MAX_BITMAPS, "nBitmaps <= MAX_BITMAPS");
    blackPalette();
    for (const char* name : kNames) {
        if (!FileMetrics::exists(name)) {
            continue;
        }
        bitmaps_[nBitmaps_] = std::make_unique<Bitmap>(name);
        if (nBitmaps_ == 0) {
            showBitmap(*bitmaps_[0]);
        }
        ++nBitmaps_;
    }
    current_ = 0;
}

void SlideShow::showNextBitmap() {
    if (nBitmaps_ == 0) {
        return;
    }
    // With three pictures, current_ goes 1, 2, 0, 1; a single picture is shown again each time.
    current_ = (current_ + 1) % nBitmaps_;
    showBitmap(*bitmaps_[current_]);
}

void SlideShow::freeBitmaps() {
    for (auto& bitmap : bitmaps_) {
        bitmap.reset();
    }
    nBitmaps_ = 0;
    current_ = 0;
}

}  // namespace install
