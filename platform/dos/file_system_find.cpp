// Find first/next: a DOS directory search over a host directory.

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "platform/dos/disc_image.h"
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

// The entry DOS would show for the host entry `hostName` under the name `dosName`, unless the
// attribute mask keeps it out.
std::optional<FindData> entryOf(const std::string& directory, const std::string& hostName,
                                std::string dosName, std::uint8_t mask) {
    struct stat info {};
    if (host::retry([&] { return ::stat(host::join(directory, hostName).c_str(), &info); }) != 0) {
        return std::nullopt;  // a dangling link or an entry that vanished since the listing
    }
    FindData entry;
    entry.attributes = attributesOf(hostName, info);
    if ((entry.attributes & maskable & ~mask) != 0) {
        return std::nullopt;
    }
    constexpr off_t largest = std::numeric_limits<std::uint32_t>::max();
    entry.name = std::move(dosName);
    entry.size = S_ISDIR(info.st_mode)
                     ? 0
                     : static_cast<std::uint32_t>(info.st_size > largest ? largest : info.st_size);
    const PackedStamp stamp = packLocalTime(info.st_mtime);
    entry.date = stamp.date;
    entry.time = stamp.time;
    return entry;
}

// Host names that are the same DOS name, in the order a lookup of that name tries them: the
// spelling DOS reports first, then the others in byte order.
using Spellings = std::map<std::string, std::vector<std::string>>;

Spellings spellingsOf(std::vector<std::string> hostNames, const NameFields& pattern) {
    std::sort(hostNames.begin(), hostNames.end());
    Spellings spellings;
    for (std::string& name : hostNames) {
        if (isShortName(name) && matches(pattern, nameFields(name))) {
            spellings[upperCase(name)].push_back(std::move(name));
        }
    }
    for (auto& [dosName, names] : spellings) {
        const std::string& reported = dosName;
        std::stable_partition(names.begin(), names.end(),
                              [&](const std::string& name) { return name == reported; });
    }
    return spellings;
}

// DOS cannot show two entries of one name. Of the spellings the mask lets through, a directory
// wins, as a program that asks for directories means to go into them; else the first.
std::optional<FindData> chooseEntry(const std::string& directory, const std::string& dosName,
                                    const std::vector<std::string>& hostNames, std::uint8_t mask) {
    std::optional<FindData> chosen;
    for (const std::string& hostName : hostNames) {
        std::optional<FindData> entry = entryOf(directory, hostName, dosName, mask);
        if (!entry) {
            continue;
        }
        if ((entry->attributes & attribute::directory) != 0) {
            return entry;
        }
        if (!chosen) {
            chosen = std::move(entry);
        }
    }
    return chosen;
}

// A search of a directory on a disc image: its entries as the disc records them, one per name.
std::shared_ptr<FindData::Search> searchImage(const Located& at, const NameFields& pattern,
                                              std::uint8_t mask, Error& error) {
    const std::vector<DiscImage::Entry>* entries = nullptr;
    error = at.image->list(at.imageEntries, entries);
    if (error != Error::none) {
        return nullptr;
    }
    auto search = std::make_shared<FindData::Search>();
    const auto add = [&](const std::string& name, const DiscImage::Entry& entry) {
        FindData found;
        found.name = name;
        found.attributes = entry.directory ? attribute::directory | attribute::readOnly
                                           : attribute::archive | attribute::readOnly;
        if ((found.attributes & maskable & ~mask) != 0 || !matches(pattern, nameFields(name))) {
            return;
        }
        found.size = entry.directory ? 0 : entry.size;
        const PackedStamp stamp = packLocalTime(static_cast<time_t>(entry.modified));
        found.date = stamp.date;
        found.time = stamp.time;
        search->entries.push_back(std::move(found));
    };
    for (const DiscImage::Entry& entry : *entries) {
        add(entry.name, entry);
    }
    if (!at.imageEntries.empty()) {
        add(".", *at.imageEntries.back());
        add("..", at.imageEntries.size() > 1 ? *at.imageEntries[at.imageEntries.size() - 2]
                                             : at.image->root());
    }
    return search;
}

}  // namespace

Error FileSystem::findFirst(std::string_view pattern, std::uint8_t attributeMask, FindData& data) {
    data.search.reset();
    const auto [directoryText, namePattern] = splitPattern(pattern);
    Located at;
    if (const Error error = locate(directoryText, EntryKind::directory, at); error != Error::none) {
        return error;
    }
    if (!at.exists || !S_ISDIR(at.info.st_mode)) {
        return Error::pathNotFound;
    }
    const std::optional<NameFields> fields = patternFields(namePattern);
    if (!fields) {
        return Error::fileNotFound;
    }
    if (at.image) {
        Error error = Error::none;
        auto search = searchImage(at, *fields, attributeMask, error);
        if (!search) {
            return error;
        }
        if (search->entries.empty()) {
            return Error::fileNotFound;
        }
        std::sort(search->entries.begin(), search->entries.end(), reportedBefore);
        data.search = std::move(search);
        return findNext(data);
    }
    std::vector<std::string> names;
    if (const int listed = host::listDirectory(at.hostPath, names); listed != 0) {
        return host::errorOf(listed, Error::pathNotFound);
    }
    auto search = std::make_shared<FindData::Search>();
    for (const auto& [dosName, hostNames] : spellingsOf(std::move(names), *fields)) {
        if (auto entry = chooseEntry(at.hostPath, dosName, hostNames, attributeMask)) {
            search->entries.push_back(std::move(*entry));
        }
    }
    // The root of a drive has no "." and ".."; the host's would lead out of the drive.
    if (!at.dos.components.empty() && (attributeMask & attribute::directory) != 0) {
        for (const char* dots : {".", ".."}) {
            if (!matches(*fields, nameFields(dots))) {
                continue;
            }
            if (auto entry = entryOf(at.hostPath, dots, dots, attributeMask)) {
                search->entries.push_back(std::move(*entry));
            }
        }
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
