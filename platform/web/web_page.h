#pragma once
// The page around the game, as the web platform reaches it: its clock, the canvas, the input it
// has collected, Web Audio and the saved games in IndexedDB. The JavaScript side is
// platform/web/vrama_web.js.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::web {

// Milliseconds of the page's monotonic clock.
double pageNow();
// Gives the browser its turn for at least `milliseconds` (0: as soon as it has handled what is
// waiting); the game's stack is kept meanwhile.
void sleepFor(double milliseconds);
// Gives the browser a turn when the game has not given it one for a while, so that a loop that
// only polls (for a key, for the time) still lets the page draw and take input.
void yieldIfBusy();

// Shows a 320 x 200 RGBA picture on the canvas.
void presentPicture(const std::uint8_t* rgba);
// Text mode: the canvas shows nothing.
void blankPicture();

// One thing the player did, as the page queued it.
struct PageEvent {
    enum Kind { none = 0, key = 1, motion = 2, buttons = 3, captured = 4, released = 5 };
    Kind kind = none;
    int x = 0;             // motion
    int y = 0;             // motion
    unsigned held = 0;     // buttons: the mouse's buttons held now (bit 0 left, bit 1 right)
    bool shift = false;    // key
    bool ctrl = false;     // key
    bool alt = false;      // key
    bool numLock = false;  // key
    std::string keyName;   // key: KeyboardEvent.key
    std::string code;      // key: KeyboardEvent.code
};
// The oldest event not yet taken; kind none when there is none.
PageEvent takeEvent();

// Hands signed 16-bit mono frames at `rate` to Web Audio, to be heard next.
void queueSound(const std::int16_t* frames, std::size_t count, unsigned rate);

// The value of the page address's query parameter `name`, "" when it has none.
std::string queryParameter(const std::string& name);
// Fetches `url` (relative to the page); false when it could not.
bool fetchText(const std::string& url, std::string& text);

// Saved games: files the game writes in `hostDirectory` are kept in IndexedDB and put back into
// it when the page is loaded again. Waits until the kept files are back.
void keepWrittenFiles(const std::string& hostDirectory);

// Tells the page that a replay ended: window.vramaReplay = {status, frames, hashes,
// milliseconds}, the hashes one string a frame, the milliseconds those the game ran for.
void reportReplay(int status, std::uint64_t frames, const std::string& hashesJoinedBySpaces,
                  double milliseconds = 0);
// Tells the page where the game stands after a frame: window.vramaState.
void reportState(std::uint64_t frame, const char* position, unsigned bearing, unsigned row,
                 const char* verb);
// Tells the page that the game ended with `status`.
void reportEnd(int status);

}  // namespace platform::web
