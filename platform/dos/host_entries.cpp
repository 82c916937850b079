/*
 * Matches DOS path components to host directory entries, ignoring ASCII case. findEntry tries the
 * exact spelling with one stat, then lists the directory and tries each case-insensitive match in
 * byte order, keeping an entry of the wrong kind as a fallback. locateOnHost calls findEntry for
 * each component, retrying with the 8.3 cut name, and fills Located with host spellings, the
 * holding directory and stat info. A missing last component still yields the path where it would
 * be made. attributesOf turns stat info and a host name into DOS attribute bits.
 */
#include "platform/dos/host_entries.h"

#include <algorithm>
#include <optional>

#include "platform/dos/dos_names.h"
#include "platform/dos/host_io.h"

namespace platform::dos {

namespace {

// Only ASCII letters fold, so bytes of any other encoding must match exactly.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

int statPath(const std::string& path, struct stat& info) {
    // Returns 0 on success, else the errno read right after the failing call, before any later
    // call can overwrite it.
    return host::retry([&] { return ::stat(path.c_str(), &info); }) == 0 ? 0 : errno;
}

bool isKind(const struct stat& info, EntryKind kind) {
    switch (kind) {
        case EntryKind::directory:
            return S_ISDIR(info.st_mode);
        case EntryKind::file:
            return S_ISREG(info.st_mode);
        case EntryKind::any:
            break;
    }
    return true;
}

}  // namespace

Error findEntry(const std::string& directory, std::string_view name, EntryKind wanted,
                HostEntry& entry) {
    // The exact spelling costs one stat and no directory listing; it wins whenever it is of the
    // wanted kind.
    const int exact = statPath(host::join(directory, name), entry.info);
    if (exact == 0 && isKind(entry.info, wanted)) {
        entry.name = name;
        return Error::none;
    }
    // Any failure other than a missing entry, such as EACCES, ends the search instead of being
    // taken for absence.
    if (exact != 0 && exact != ENOENT) {
        return host::errorOf(exact, Error::fileNotFound);
    }
    std::optional<HostEntry> fallback;
    // Set before the loop, so the exact spelling of the wrong kind outranks every other spelling
    // as the fallback.
    if (exact == 0) {
        fallback = HostEntry{std::string(name), entry.info};
    }
    std::vector<std::string> names;
    if (const int listed = host::listDirectory(directory, names); listed != 0) {
        if (fallback) {
            entry = std::move(*fallback);
            return Error::none;
        }
        return host::errorOf(listed, Error::pathNotFound);
    }
    // Drops the exact spelling, already tried, and every name that differs beyond case; for "data"
    // this keeps "DATA" and "Data".
    std::erase_if(names, [&](const std::string& candidate) {
        return candidate == name || !equalIgnoringCase(candidate, name);
    });
    // Byte order puts "DATA" before "Data", so the same spelling is chosen on every call whatever
    // order readdir gives.
    std::sort(names.begin(), names.end());
    for (std::string& candidate : names) {
        // A dangling link is listed but cannot be used; the next spelling may still be.
        HostEntry found{std::move(candidate), {}};
        if (statPath(host::join(directory, found.name), found.info) != 0) {
            continue;
        }
        if (isKind(found.info, wanted)) {
            entry = std::move(found);
            return Error::none;
        }
        if (!fallback) {
            fallback = std::move(found);
        }
    }
    if (!fallback) {
        return Error::fileNotFound;
    }
    entry = std::move(*fallback);
    return Error::none;
}

Error locateOnHost(const std::string& root, DosPath dos, EntryKind wanted, Located& at) {
    at = Located{};
    at.hostDirectory = root;
    at.hostPath = root;
    const std::size_t count = dos.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = dos.components[i];
        const bool last = i + 1 == count;
        const EntryKind kind = last ? wanted : EntryKind::directory;
        HostEntry entry;
        Error found = findEntry(at.hostPath, name, kind, entry);
        // DOS cuts a long name to 8.3 before it looks, and makes the cut name, so that is where a
        // DOS program's long name lies. A host entry of the whole name is taken first: host paths
        // are DOS paths too, and theirs are often long.
        const std::optional<std::string> cut = cutName(name);
        if (found == Error::fileNotFound && cut) {
            found = findEntry(at.hostPath, *cut, kind, entry);
        }
        // A missing last name is not an error: the caller gets where it would be made, with
        // `exists` still false from the reset above.
        if (found == Error::fileNotFound && last) {
            const std::string& made = cut ? *cut : name;
            at.hostDirectory = at.hostPath;
            at.hostPath = host::join(at.hostPath, made);
            at.hostNames.push_back(made);
            at.dos = std::move(dos);
            return Error::none;
        }
        // For a middle component findEntry may return a non-directory fallback; it cannot be
        // walked into, so the path counts as missing.
        if (found == Error::fileNotFound ||
            (found == Error::none && !last && !S_ISDIR(entry.info.st_mode))) {
            return Error::pathNotFound;
        }
        if (found != Error::none) {
            return found;
        }
        at.hostDirectory = at.hostPath;
        at.hostPath = host::join(at.hostPath, entry.name);
        at.hostNames.push_back(std::move(entry.name));
        at.info = entry.info;
    }
    // An empty path names the root itself, which the loop never stats.
    if (count == 0) {
        const int rooted = statPath(root, at.info);
        if (rooted != 0) {
            return host::errorOf(rooted, Error::pathNotFound);
        }
    }
    at.exists = true;
    at.dos = std::move(dos);
    return Error::none;
}

std::uint8_t attributesOf(std::string_view hostName, const struct stat& info) {
    std::uint8_t attributes = 0;
    if (S_ISDIR(info.st_mode)) {
        attributes |= attribute::directory;
    } else {
        attributes |=
            attribute::archive;  // DOS marks every file it writes; ours all count as written
    }
    if ((info.st_mode & S_IWUSR) == 0) {
        attributes |= attribute::readOnly;
    }
    // ".profile" is hidden; "." fails the length test and ".." is excluded, so neither shows as
    // hidden.
    if (hostName.size() > 1 && hostName.front() == '.' && hostName != "..") {
        attributes |= attribute::hidden;
    }
    return attributes;
}

}  // namespace platform::dos
