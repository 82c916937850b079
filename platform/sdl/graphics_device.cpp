#include "platform/sdl/graphics_device.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace platform::sdl {

bool machineHasGraphicsDevice() {
    std::error_code error;
    for (const char* device : {"/dev/nvidia0", "/dev/dxg"}) {
        if (std::filesystem::exists(device, error)) {
            return true;
        }
    }
    // Only cards that can render get a render node; display-only ones have just a card node.
    for (std::filesystem::directory_iterator entry("/dev/dri", error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

}  // namespace platform::sdl
