#include "engine/state/icon.h"

#include "engine/base/binary_file.h"
#include "engine/base/binary_record.h"
#include "engine/base/resource_path.h"

namespace engine {

namespace {

// A cursor icon is drawn over the 320 x 200 screen; a side beyond it, or a hot spot so far off
// the icon that the icon could never come near the view, can only come from a damaged file.
constexpr std::int32_t kLargestSide = 320;

bool plausibleIcon(std::int32_t width, std::int32_t height, std::int32_t hotColumn,
                   std::int32_t hotRow) {
    const auto within = [](std::int32_t hot, std::int32_t side) {
        return hot >= -kLargestSide && hot <= side + kLargestSide;
    };
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide &&
           within(hotColumn, width) && within(hotRow, height);
}

}  // namespace

std::unique_ptr<Icon> loadIcon(const String& name) {
    auto icon = std::make_unique<Icon>();
    BinaryFile file(resourcePath(name, ".MIC"));
    std::int32_t header[4] = {0, 0, 0, 0};
    bool complete = true;
    for (std::int32_t& field : header) {
        complete = readInt32(file, field) && complete;
    }
    const std::int64_t area = std::int64_t{header[0]} * header[1];
    // Sizes the file cannot back are never allocated, and an icon no screen could show is no
    // icon: either way it stays empty, and drawing it costs nothing.
    if (!complete || !plausibleIcon(header[0], header[1], header[2], header[3]) ||
        area > file.remaining()) {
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
