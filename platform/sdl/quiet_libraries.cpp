#include "platform/sdl/quiet_libraries.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform::sdl {

namespace {

// The libraries' own types for their error hooks.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);
using WaylandLogHandler = void (*)(const char* format, va_list arguments);
using WaylandSetLogHandler = void (*)(WaylandLogHandler handler);

void alsaSilent(const char*, int, const char*, int, const char*, ...) {}

void waylandSilent(const char*, va_list) {}

// What the Wayland client does by default; it has no way to ask for its own handler back.
void waylandToStandardError(const char* format, va_list arguments) {
    std::vfprintf(stderr, format, arguments);
}

// A library's hook, found by the name SDL loads the library by, so that it is the very copy SDL
// uses; a library that is not installed cannot print either. It stays loaded: SDL may load and
// unload it more than once, and the hook must outlive that.
template <typename Setter>
Setter findHook(const char* library, const char* hook) {
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    return handle != nullptr ? reinterpret_cast<Setter>(::dlsym(handle, hook)) : nullptr;
}

std::mutex quietLock;
int quietSound = 0;
int quietDisplay = 0;

void setAlsa(AlsaErrorHandler handler) {
    static const auto set =
        findHook<AlsaSetErrorHandler>("libasound.so.2", "snd_lib_error_set_handler");
    if (set != nullptr) {
        set(handler);  // none: ALSA's own printing again
    }
}

void setWayland(WaylandLogHandler handler) {
    static const auto set =
        findHook<WaylandSetLogHandler>("libwayland-client.so.0", "wl_log_set_handler_client");
    if (set != nullptr) {
        set(handler);
    }
}

}  // namespace

QuietLibraries::QuietLibraries(For what) : what_(what) {
    const std::lock_guard lock(quietLock);
    if (what_ == For::sound) {
        if (quietSound++ == 0) {
            setAlsa(alsaSilent);
        }
    } else if (quietDisplay++ == 0) {
        setWayland(waylandSilent);
    }
}

QuietLibraries::~QuietLibraries() {
    const std::lock_guard lock(quietLock);
    if (what_ == For::sound) {
        if (--quietSound == 0) {
            setAlsa(nullptr);
        }
    } else if (--quietDisplay == 0) {
        setWayland(waylandToStandardError);
    }
}

}  // namespace platform::sdl
