// Find first/next: a DOS directory search over a host directory.

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/dos_time.h"
#include "platform/dos/file_system.h"
#include "platform/dos/host_entries.h"
#include "platform/dos/host_io.h"

namespace platform::dos {

// The entries a search will report, taken when it starts so that later changes to the directory
// cannot disturb its order.
struct FindData::Search {
    std::vector<FindData> entries;
    std::size_t next = 0;
};

namespace {

constexpr std::uint8_t maskable = attribute::hidden | attribute::system | attribute::directory;

bool isDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

// "." and ".." first, as DOS keeps them at the start of a directory; the rest in byte order.
bool reportedBefore(const FindData& a, const FindData& b) {
    const bool aDots = isDotEntry(a.name);
    const bool bDots = isDotEntry(b.name);
    if (aDots != bDots) {
        return aDots;
    }
    return a.name < b.name;
}

void report(FindData& data, const FindData& entry) {
    data.name = entry.name;
    data.attributes = entry.attributes;
    data.size = entry.size;
    data.date = entry.date;
    data.time = entry.time;
}

// Adds the host entry `name` when the pattern and the attribute mask let it through.
void consider(const std::string& directory, const std::string& name, const NameFields& pattern,
              std::uint8_t mask, std::vector<FindData>& found) {
    if (!matches(pattern, nameFields(name))) {
        return;
    }
    struct stat info {};
    if (host::retry([&] { return ::stat(host::join(directory, name).c_str(), &info); }) != 0) {
        return;  // a dangling link or an entry that vanished since the listing
    }
    FindData entry;
    entry.attributes = attributesOf(name, info);
    if ((entry.attributes & maskable & ~mask) != 0) {
        return;
    }
    constexpr off_t largest = std::numeric_limits<std::uint32_t>::max();
    entry.name = name;
    entry.size = S_ISDIR(info.st_mode)
                     ? 0
                     : static_cast<std::uint32_t>(info.st_size > largest ? largest : info.st_size);
    const PackedStamp stamp = packLocalTime(info.st_mtime);
    entry.date = stamp.date;
    entry.time = stamp.time;
    found.push_back(std::move(entry));
}

}  // namespace

Error FileSystem::findFirst(std::string_view pattern, std::uint8_t attributeMask, FindData& data) {
    data.search.reset();
    const auto [directoryText, namePattern] = splitPattern(pattern);
    Located at;
    if (const Error error = locate(directoryText, at); error != Error::none) {
        return error;
    }
    if (!at.exists || !S_ISDIR(at.info.st_mode)) {
        return Error::pathNotFound;
    }
    const std::optional<NameFields> fields = patternFields(namePattern);
    if (!fields) {
        return Error::fileNotFound;
    }
    std::vector<std::string> names;
    if (const int listed = host::listDirectory(at.hostPath, names); listed != 0) {
        return host::errorOf(listed, Error::pathNotFound);
    }
    auto search = std::make_shared<FindData::Search>();
    for (const std::string& name : names) {
        if (isShortName(name)) {
            consider(at.hostPath, name, *fields, attributeMask, search->entries);
        }
    }
    // The root of a drive has no "." and ".."; the host's would lead out of the drive.
    if (!at.dos.components.empty() && (attributeMask & attribute::directory) != 0) {
        consider(at.hostPath, ".", *fields, attributeMask, search->entries);
        consider(at.hostPath, "..", *fields, attributeMask, search->entries);
    }
    if (search->entries.empty()) {
        return Error::fileNotFound;
    }
    std::sort(search->entries.begin(), search->entries.end(), reportedBefore);
    data.search = std::move(search);
    return findNext(data);
}

Error FileSystem::findNext(FindData& data) {
    FindData::Search* search = data.search.get();
    if (search == nullptr || search->next >= search->entries.size()) {
        return Error::noMoreFiles;
    }
    report(data, search->entries[search->next++]);
    return Error::none;
}

}  // namespace platform::dos
