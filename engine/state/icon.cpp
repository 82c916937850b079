#include "engine/state/icon.h"

#include "engine/base/binary_file.h"
#include "engine/base/binary_record.h"
#include "engine/base/resource_path.h"

namespace engine {

std::unique_ptr<Icon> loadIcon(const String& name) {
    auto icon = std::make_unique<Icon>();
    BinaryFile file(resourcePath(name, ".MIC"));
    std::int32_t header[4] = {0, 0, 0, 0};
    bool complete = true;
    for (std::int32_t& field : header) {
        complete = readInt32(file, field) && complete;
    }
    // An icon may have any size and any hot spot: drawing cuts it at the view's edges. Only
    // the pixels the file really holds bound what is allocated, so sizes it cannot back, and
    // sides that give no pixels at all, leave the icon empty.
    const std::int64_t area = std::int64_t{header[0]} * header[1];
    if (!complete || header[0] <= 0 || header[1] <= 0 || area > file.remaining()) {
        return icon;
    }
    Buffer<std::uint8_t> pixels(static_cast<std::uint32_t>(area));
    if (file.read(pixels.data(), pixels.count()) != pixels.count()) {
        return icon;
    }
    icon->width = header[0];
    icon->height = header[1];
    icon->hotSpotColumn = header[2];
    icon->hotSpotRow = header[3];
    icon->pixels = std::move(pixels);
    return icon;
}

}  // namespace engine
