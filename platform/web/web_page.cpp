/*
 * Connects the game's C++ to the page's JavaScript. Each EM_JS or EM_ASYNC_JS function reads or
 * writes the wasm heap directly and calls into Module.vramaWeb, and the C++ wrappers below convert
 * the types and free any memory handed back. Time and yielding share one value, lastYield:
 * sleepFor stamps it after every turn it gives the browser, and yieldIfBusy checks it, so a loop
 * that only polls gives up the thread about every 16 ms. Input crosses one event per takeEvent
 * call, packed into four ints and two 64-byte strings. The report functions set window globals.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>

// Everything here calls into Module.vramaWeb, which platform/web/vrama_web.js sets up.

// clang-format off
EM_JS(void, web_present, (const std::uint8_t* rgba), {
    Module.vramaWeb.present(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4));
});
EM_JS(void, web_blank, (), { Module.vramaWeb.blank(); });
// Returns the event's kind, or 0 when the queue is empty. numbers >> 2 turns the byte address into
// a HEAP32 index. The four ints get x, y, the held buttons and a modifier mask (1 Shift, 2 Ctrl, 4
// Alt, 8 Num Lock). Both strings are written as UTF-8, cut to fit textBytes including the
// terminator.
EM_JS(int, web_take_event, (int* numbers, char* keyName, char* code, int textBytes), {
    const event = Module.vramaWeb.events.shift();
    if (!event) return 0;
    HEAP32[(numbers >> 2) + 0] = event.x | 0;
    HEAP32[(numbers >> 2) + 1] = event.y | 0;
    HEAP32[(numbers >> 2) + 2] = event.held | 0;
    HEAP32[(numbers >> 2) + 3] = (event.shift ? 1 : 0) | (event.ctrl ? 2 : 0) | (event.alt ? 4 : 0) |
        (event.numLock ? 8 : 0);
    stringToUTF8(event.key || "", keyName, textBytes);
    stringToUTF8(event.code || "", code, textBytes);
    return event.kind;
});
// frames >> 1 turns the byte address into an index of 16-bit samples, so the view covers exactly
// count samples.
EM_JS(void, web_queue_sound, (const std::int16_t* frames, int count, int rate), {
    Module.vramaWeb.queueSound(HEAP16.subarray(frames >> 1, (frames >> 1) + count), rate);
});
// The value comes back in a buffer from _malloc, which the caller must free. When the parameter is
// absent the buffer holds an empty string, never null.
EM_JS(char*, web_query_parameter, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    const bytes = lengthBytesUTF8(value) + 1;
    const text = _malloc(bytes);
    stringToUTF8(value, text, bytes);
    return text;
});
// A turn for the browser without the clamp browsers put on chains of zero-delay timers (4 ms).
EM_ASYNC_JS(void, web_yield, (), { await Module.vramaWeb.yieldNow(); });
// Asynchronous: the game's stack stays suspended until the page's promise settles, which is how
// keepWrittenFiles can wait for the restored files.
EM_ASYNC_JS(void, web_keep_written_files, (const char* directory), {
    await Module.vramaWeb.keepWrittenFiles(UTF8ToString(directory));
});
// frames arrives as a double because a JavaScript number holds integers exactly up to 2^53. An
// empty hashes string gives an empty array, where "".split(" ") would give [""].
EM_JS(void, web_report_replay,
      (int status, double frames, const char* hashes, double milliseconds), {
    const text = UTF8ToString(hashes);
    window.vramaReplay = {status: status, frames: frames, hashes: text ? text.split(" ") : [],
                          milliseconds: milliseconds};
    Module.vramaWeb.ended("replay", status);
});
EM_JS(void, web_report_state,
      (double frame, const char* position, int bearing, int row, const char* verb), {
    window.vramaState = {frame: frame, position: UTF8ToString(position), bearing: bearing, row: row,
                         verb: UTF8ToString(verb)};
});
EM_JS(void, web_report_end, (int status), { Module.vramaWeb.ended("game", status); });
// clang-format on

namespace platform::web {

namespace {
// Page time of the last turn sleepFor gave the browser. It starts at 0, so the first yieldIfBusy
// after 16 ms of page time yields.
double lastYield = 0;
}

double pageNow() {
    return emscripten_get_now();
}

void sleepFor(double milliseconds) {
    if (milliseconds <= 0) {
        web_yield();
    } else {
        // emscripten_sleep takes whole milliseconds. Adding 0.999 rounds up, so a wait is never
        // shorter than asked: 2.3 ms becomes 3, and 2.0 stays 2.
        emscripten_sleep(static_cast<unsigned>(milliseconds + 0.999));
    }
    // The stamp is taken after either kind of turn, so yieldIfBusy counts its 16 ms from the end
    // of the last one.
    lastYield = pageNow();
}

void yieldIfBusy() {
    // A sixtieth of a second: the page still draws and takes input at about its own rate.
    if (pageNow() - lastYield > 16) {
        // A zero wait takes the web_yield path: a turn with no timer delay.
        sleepFor(0);
    }
}

void presentPicture(const std::uint8_t* rgba) {
    web_present(rgba);
}

void blankPicture() {
    web_blank();
}

PageEvent takeEvent() {
    // The JavaScript side fills these buffers. A key name or code longer than 63 bytes arrives cut
    // short.
    int numbers[4] = {};
    char keyName[64] = {};
    char code[64] = {};
    PageEvent event;
    // The number is cast without a check, so the page's kinds must use the same numbering as
    // PageEvent::Kind.
    event.kind = static_cast<PageEvent::Kind>(web_take_event(numbers, keyName, code, 64));
    event.x = numbers[0];
    event.y = numbers[1];
    event.held = static_cast<unsigned>(numbers[2]);
    event.shift = (numbers[3] & 1) != 0;
    event.ctrl = (numbers[3] & 2) != 0;
    event.alt = (numbers[3] & 4) != 0;
    event.numLock = (numbers[3] & 8) != 0;
    event.keyName = keyName;
    event.code = code;
    return event;
}

void queueSound(const std::int16_t* frames, std::size_t count, unsigned rate) {
    if (count > 0) {
        web_queue_sound(frames, static_cast<int>(count), static_cast<int>(rate));
    }
}

std::string queryParameter(const std::string& name) {
    char* value = web_query_parameter(name.c_str());
    std::string text = value;
    // free pairs with the _malloc done in web_query_parameter.
    free(value);
    return text;
}

bool fetchText(const std::string& url, std::string& text) {
    void* data = nullptr;
    int bytes = 0;
    int failed = 0;
    // On success emscripten_wget_data hands back a malloc'd buffer, freed after the copy. A
    // nonzero failed or a null buffer both count as failure.
    emscripten_wget_data(url.c_str(), &data, &bytes, &failed);
    if (failed != 0 || data == nullptr) {
        return false;
    }
    // The length comes from bytes rather than a terminator, so text holding NUL bytes is kept
    // whole.
    text.assign(static_cast<const char*>(data), static_cast<std::size_t>(bytes));
    free(data);
    return true;
}

void keepWrittenFiles(const std::string& hostDirectory) {
    web_keep_written_files(hostDirectory.c_str());
}

void reportReplay(int status, std::uint64_t frames, const std::string& hashesJoinedBySpaces,
                  double milliseconds) {
    // Frame counts above 2^53 lose precision in the conversion to double.
    web_report_replay(status, static_cast<double>(frames), hashesJoinedBySpaces.c_str(),
                      milliseconds);
}

void reportState(std::uint64_t frame, const char* position, unsigned bearing, unsigned row,
                 const char* verb) {
    web_report_state(static_cast<double>(frame), position, static_cast<int>(bearing),
                     static_cast<int>(row), verb);
}

void reportEnd(int status) {
    web_report_end(status);
}

}  // namespace platform::web
