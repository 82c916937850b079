// Disc images in the browser: a game is packed as its directories, so a drive table that names an
// image file refuses it with a reason, as it would an image that does not open.
#include "platform/dos/disc_image.h"

namespace platform::dos {

struct DiscImage::Library {};

DiscImage::~DiscImage() = default;

std::shared_ptr<DiscImage> DiscImage::open(const std::string&, std::string& error) {
    error = "disc images cannot be used in the browser: pack the disc's files instead";
    return nullptr;
}

bool DiscImage::insideImage(const Entry& entry) const {
    return entry.firstBlock < blocks_;  // never: no image has blocks here
}

Error DiscImage::list(const std::vector<const Entry*>&, const std::vector<Entry>*& entries) const {
    entries = nullptr;
    return Error::pathNotFound;
}

Error DiscImage::read(const Entry&, std::uint32_t, void*, std::uint32_t,
                      std::uint32_t& transferred) const {
    transferred = 0;
    return Error::accessDenied;
}

}  // namespace platform::dos
