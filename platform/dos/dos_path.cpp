/*
 * Turns DOS path text into a drive number and a list of components from that drive's root, without
 * touching the host. parsePath cuts the text at its NUL, takes the drive, seeds the components
 * from the drive's current directory unless the text starts with a separator, and then folds in
 * each component, applying "." and "..". joinDos writes components in the form CurrentDirectories
 * stores, and splitDos reads that form back.
 */
#include "platform/dos/dos_path.h"

namespace platform::dos {

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// DOS strings end at the first NUL; whatever a caller's buffer holds after it is not the name.
std::string_view asciiz(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

bool hasDrivePrefix(std::string_view text) {
    return text.size() >= 2 && isLetter(text[0]) && text[1] == ':';
}

// "SAVE." is how DOS writes SAVE with its empty extension: the same name, so the dot goes.
std::string_view withoutEmptyExtension(std::string_view name) {
    // The dot is removed only when the first dot is the last character: "SAVE." becomes "SAVE",
    // "A.B." keeps its dots, and ".." is left alone because its first dot is at 0.
    if (name.size() > 1 && name.find('.') == name.size() - 1) {
        name.remove_suffix(1);
    }
    return name;
}

template <typename Visit>
void forEachComponent(std::string_view text, Visit visit) {
    std::size_t start = 0;
    // The `<=` lets the run after the last separator be visited. Empty runs from doubled or
    // trailing separators are skipped, so "A\\B\" gives A and B.
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !isSeparator(text[end])) {
            ++end;
        }
        if (end > start) {
            visit(text.substr(start, end - start));
        }
        start = end + 1;
    }
}

}  // namespace

Error parsePath(std::string_view text, int currentDrive, const DriveTable& drives,
                const CurrentDirectories& current, DosPath& path) {
    text = asciiz(text);
    // The length is checked after the cut at NUL, so only the name itself counts.
    if (text.size() > maxPathLength) {
        return Error::pathNotFound;
    }
    path = DosPath{};
    path.drive = currentDrive;
    if (hasDrivePrefix(text)) {
        // Clearing bit 0x20 upper-cases an ASCII letter: "d:" gives drive 3.
        path.drive = (text[0] & ~0x20) - 'A';
        text.remove_prefix(2);
    }
    if (!drives.root(path.drive)) {
        return Error::invalidDrive;
    }
    // A relative path starts from the drive's current directory; a drive with no entry in
    // `current` starts at its root.
    if (text.empty() || !isSeparator(text.front())) {
        const auto found = current.find(path.drive);
        if (found != current.end()) {
            path.components = splitDos(found->second);
        }
    }
    Error error = Error::none;
    forEachComponent(text, [&](std::string_view name) {
        // After the first error, the remaining components are ignored, so the error reported is
        // the first one found.
        if (error != Error::none || name == ".") {
            return;
        }
        if (name.size() > maxComponentLength) {
            error = Error::pathNotFound;
        } else if (name == "..") {
            // ".." at the root is an error, not a step that stays at the root.
            if (path.components.empty()) {
                error = Error::pathNotFound;
            } else {
                path.components.pop_back();
            }
        } else {
            path.components.emplace_back(withoutEmptyExtension(name));
        }
    });
    // "C:", "\" and "C:\GAMES\.." all give false, because the text is empty or resolves to the
    // root.
    path.named = !text.empty() && !path.components.empty();
    return error;
}

bool hasWildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

std::pair<std::string_view, std::string_view> splitPattern(std::string_view text) {
    text = asciiz(text);
    const std::size_t prefix = hasDrivePrefix(text) ? 2 : 0;
    std::size_t split = text.size();
    // The scan goes back to the last separator but never into the drive prefix, so "C:*.*" splits
    // at 2.
    while (split > prefix && !isSeparator(text[split - 1])) {
        --split;
    }
    return {text.substr(0, split), text.substr(split)};
}

std::string joinDos(const std::vector<std::string>& components) {
    std::string text;
    for (const std::string& component : components) {
        // The separator goes only between components, giving the form without a leading backslash
        // that CurrentDirectories holds.
        if (!text.empty()) {
            text += '\\';
        }
        text += component;
    }
    return text;
}

std::vector<std::string> splitDos(std::string_view text) {
    std::vector<std::string> components;
    forEachComponent(text, [&](std::string_view name) { components.emplace_back(name); });
    return components;
}

}  // namespace platform::dos
