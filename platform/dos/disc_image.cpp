#include "platform/dos/disc_image.h"

#include <cdio/iso9660.h>
#include <cdio/logging.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/dos/dos_names.h"
#include "platform/dos/host_io.h"

namespace platform::dos {

namespace {

constexpr std::uint32_t blockSize = ISO_BLOCKSIZE;
// Read in slices of this many sectors, so a large read needs no buffer of its size.
constexpr std::uint32_t sliceBlocks = 32;

std::uint64_t blocksFor(std::uint32_t bytes) {
    return (static_cast<std::uint64_t>(bytes) + blockSize - 1) / blockSize;
}

// The library reports every damaged record on standard error; our callers report the failure
// their own way, once.
void quietLog(cdio_log_level_t, const char*) {}

void silenceLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { cdio_log_set_handler(quietLog); });
}

// "INSTALL.DAT;1" is INSTALL.DAT, "README.;1" is README; anything else is left to the 8.3 check.
std::string dosNameOf(std::string_view discName) {
    if (const std::size_t version = discName.find(';'); version != std::string_view::npos) {
        discName = discName.substr(0, version);
    }
    if (!discName.empty() && discName.back() == '.' && discName.find('.') == discName.size() - 1) {
        discName.remove_suffix(1);
    }
    return upperCase(discName);
}

std::int64_t secondsOf(const struct tm& recorded) {
    struct tm copy = recorded;
    const time_t seconds = ::timegm(&copy);
    return seconds == static_cast<time_t>(-1) ? 0 : static_cast<std::int64_t>(seconds);
}

DiscImage::Entry entryOf(const iso9660_stat_t& stat) {
    DiscImage::Entry entry;
    entry.discName = stat.filename;
    entry.name = dosNameOf(entry.discName);
    entry.directory = stat.type == iso9660_stat_t::_STAT_DIR;
    entry.size = stat.size;
    entry.firstBlock = static_cast<std::uint32_t>(stat.lsn);
    entry.modified = secondsOf(stat.tm);
    return entry;
}

}  // namespace

struct DiscImage::Library {
    iso9660_t* image = nullptr;
    ~Library() {
        if (image != nullptr) {
            iso9660_close(image);
        }
    }
};

DiscImage::~DiscImage() = default;

std::shared_ptr<DiscImage> DiscImage::open(const std::string& hostPath, std::string& error) {
    silenceLibrary();
    struct stat info {};
    if (host::retry([&] { return ::stat(hostPath.c_str(), &info); }) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    // A FIFO or a device could hold the program at its start for ever.
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return nullptr;
    }
    std::shared_ptr<DiscImage> disc(new DiscImage);
    disc->library_ = std::make_unique<Library>();
    disc->blocks_ = static_cast<std::uint64_t>(info.st_size) / blockSize;
    disc->library_->image = iso9660_open(hostPath.c_str());
    if (disc->library_->image == nullptr) {
        error = "not an ISO 9660 disc image";
        return nullptr;
    }
    iso9660_stat_t* root = iso9660_ifs_stat(disc->library_->image, "/");
    if (root == nullptr) {
        error = "damaged ISO 9660 disc image: no root directory";
        return nullptr;
    }
    disc->root_ = entryOf(*root);
    iso9660_stat_free(root);
    disc->root_.name.clear();
    disc->root_.discName.clear();
    if (!disc->root_.directory || !disc->insideImage(disc->root_)) {
        error = "damaged ISO 9660 disc image: its root directory lies outside the image";
        return nullptr;
    }
    return disc;
}

bool DiscImage::insideImage(const Entry& entry) const {
    return static_cast<std::uint64_t>(entry.firstBlock) + blocksFor(entry.size) <= blocks_;
}

Error DiscImage::list(const std::vector<const Entry*>& path,
                      const std::vector<Entry>*& entries) const {
    std::string discPath = "/";
    for (const Entry* step : path) {
        discPath += step->discName;
        discPath += '/';
    }
    if (const auto known = directories_.find(discPath); known != directories_.end()) {
        entries = &known->second;
        return Error::none;
    }
    // The library reads a directory whole, as big as its record says: one that claims more than
    // the image holds, or nothing at all, is damaged and never read. Every directory on the way
    // is one of ours, so each was checked when its parent was listed.
    const Entry& directory = path.empty() ? root_ : *path.back();
    if (!directory.directory || directory.size == 0 || !insideImage(directory)) {
        return Error::pathNotFound;
    }
    CdioISO9660FileList_t* listing = iso9660_ifs_readdir(library_->image, discPath.c_str());
    if (listing == nullptr) {
        return Error::pathNotFound;
    }
    std::vector<Entry> found;
    for (CdioListNode_t* node = _cdio_list_begin(listing); node != nullptr;
         node = _cdio_list_node_next(node)) {
        const auto* stat = static_cast<const iso9660_stat_t*>(_cdio_list_node_data(node));
        if (stat == nullptr) {
            continue;
        }
        Entry entry = entryOf(*stat);
        if (entry.discName.empty() || entry.discName == "." || entry.discName == ".." ||
            !isShortName(entry.name)) {
            continue;
        }
        // DOS cannot show two entries of one name; the first recorded stands.
        if (std::any_of(found.begin(), found.end(),
                        [&](const Entry& other) { return other.name == entry.name; })) {
            continue;
        }
        found.push_back(std::move(entry));
    }
    iso9660_filelist_free(listing);
    entries = &directories_.emplace(discPath, std::move(found)).first->second;
    return Error::none;
}

Error DiscImage::read(const Entry& file, std::uint32_t offset, void* buffer, std::uint32_t count,
                      std::uint32_t& transferred) const {
    transferred = 0;
    if (offset >= file.size) {
        return Error::none;
    }
    count = std::min(count, file.size - offset);
    std::vector<unsigned char> slice(static_cast<std::size_t>(sliceBlocks) * blockSize);
    auto* out = static_cast<unsigned char*>(buffer);
    while (transferred < count) {
        const std::uint32_t at = offset + transferred;
        const std::uint64_t block = static_cast<std::uint64_t>(file.firstBlock) + at / blockSize;
        const std::uint32_t skip = at % blockSize;
        const std::uint64_t wanted =
            std::min<std::uint64_t>(sliceBlocks, blocksFor(skip + (count - transferred)));
        if (block + wanted > blocks_) {
            return Error::accessDenied;  // recorded past the image's end: a damaged disc
        }
        const long got =
            iso9660_iso_seek_read(library_->image, slice.data(), static_cast<lsn_t>(block), wanted);
        if (got != static_cast<long>(wanted * blockSize)) {
            return Error::accessDenied;
        }
        const std::uint32_t take = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(wanted * blockSize - skip, count - transferred));
        std::memcpy(out + transferred, slice.data() + skip, take);
        transferred += take;
    }
    return Error::none;
}

}  // namespace platform::dos
