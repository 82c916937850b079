/*
 * Keeps each FileName normalised. Every constructor, assignment and setter ends in normalise,
 * which makes the text absolute, upper-cases it and splits it into drive, dir, name and extension.
 * It stores those parts only when each one fits its DOS limit. Setters change one part, and merge
 * rebuilds the text from the parts. Comparison with wildcards works on blank-padded name and
 * extension fields.
 */
#include "install/source/file_name.h"

#include <algorithm>
#include <vector>

#include "platform/context.h"
#include "platform/dos/file_system.h"

namespace install {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool hasDrive(std::string_view text) {
    return text.size() >= 2 && isLetter(text[0]) && text[1] == ':';
}

// The absolute form of a DOS name: the current drive put in front when it has none, a relative
// name resolved against the current directory of its drive ("." and ".." on the way), every "/"
// a backslash. False when that cannot be done.
bool makeAbsolute(std::string_view text, std::string& absolute) {
    platform::dos::FileSystem* files = platform::context().files;
    if (files == nullptr) {
        return false;
    }
    // A name without a drive letter uses the current drive; "c:" gives drive 2, since 'C' minus
    // 'A' is 2.
    int drive = files->currentDrive();
    if (hasDrive(text)) {
        drive = upper(text[0]) - 'A';
        text.remove_prefix(2);
    }
    std::string rest(text);
    for (char& c : rest) {
        if (c == '/') {
            c = '\\';
        }
    }
    const std::string prefix = std::string(1, static_cast<char>('A' + drive)) + ":";
    if (!rest.empty() && rest.front() == '\\') {
        absolute = prefix + rest;
        return absolute.size() <= FileName::kMaxPathname;
    }
    std::string current;
    if (files->currentDirectory(drive, current) != platform::dos::Error::none) {
        return false;
    }
    std::vector<std::string> components;
    // Splits on backslashes and drops empty parts and "."; a ".." part removes the last part kept,
    // and fails when none is left.
    auto addComponents = [&](std::string_view path) {
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find('\\', start);
            if (end == std::string_view::npos) {
                end = path.size();
            }
            const std::string_view part = path.substr(start, end - start);
            start = end + 1;
            if (part.empty() || part == ".") {
                continue;
            }
            if (part == "..") {
                if (components.empty()) {
                    return false;
                }
                components.pop_back();
                continue;
            }
            components.emplace_back(part);
        }
        return true;
    };
    // Example: on drive C, with current directory GAMES and the text "..\DATA\X.DAT", the parts go
    // GAMES, then none, then DATA and X.DAT, giving "C:\DATA\X.DAT".
    if (!addComponents(current) || !addComponents(rest)) {
        return false;
    }
    absolute = prefix + "\\";
    for (std::size_t i = 0; i < components.size(); ++i) {
        absolute += (i == 0 ? "" : "\\") + components[i];
    }
    // A trailing backslash in the text is kept, except when the result is the root, which already
    // ends with one.
    if (!rest.empty() && rest.back() == '\\' && !components.empty()) {
        absolute += '\\';
    }
    // A result longer than the limit fails here; normalise then keeps the raw text, and its own
    // length check refuses the name.
    return absolute.size() <= FileName::kMaxPathname;
}

// One name or extension field as DOS compares patterns: `width` positions, "*" filling the rest
// with "?", blanks after the end.
std::string patternField(std::string_view text, std::size_t width) {
    std::string field(width, ' ');
    for (std::size_t i = 0; i < width && i < text.size(); ++i) {
        if (text[i] == '*') {
            // Every position from the star on becomes "?", so characters after it are ignored:
            // "A*B" acts like "A*".
            std::fill(field.begin() + static_cast<std::ptrdiff_t>(i), field.end(), '?');
            break;
        }
        field[i] = text[i];
    }
    return field;
}

bool fieldsMatch(std::string_view a, std::string_view b, std::size_t width) {
    const std::string left = patternField(a, width);
    const std::string right = patternField(b, width);
    for (std::size_t i = 0; i < width; ++i) {
        // A "?" on either side matches any character, the padding blank included, so "AB?" matches
        // "AB".
        if (left[i] != right[i] && left[i] != '?' && right[i] != '?') {
            return false;
        }
    }
    return true;
}

}  // namespace

FileName::FileName() {
    normalise("");
}

FileName::FileName(std::string_view text) {
    normalise(text);
}

// Unlike the setters, assigning a whole new text makes a refused name valid again when the new
// text fits.
FileName& FileName::operator=(std::string_view text) {
    valid_ = true;
    normalise(text);
    return *this;
}

void FileName::invalidate() {
    valid_ = false;
    flags_ = 0;
    pathname_.clear();
    drive_.clear();
    dir_.clear();
    name_.clear();
    ext_.clear();
    directory_.clear();
    fileName_.clear();
}

void FileName::normalise(std::string_view text) {
    std::string path;
    if (!makeAbsolute(text, path)) {
        path = text;
    }
    for (char& c : path) {
        c = upper(c);
    }

    std::string_view rest = path;
    std::uint32_t flags = 0;
    std::string_view drive, dir, name, ext;
    if (hasDrive(rest)) {
        drive = rest.substr(0, 2);
        rest.remove_prefix(2);
        flags |= kDrive;
    }
    if (const std::size_t slash = rest.find_last_of("\\/"); slash != std::string_view::npos) {
        dir = rest.substr(0, slash + 1);
        rest.remove_prefix(slash + 1);
        flags |= kDirectory;
    }
    // The extension keeps its dot, so "README.TXT" splits into "README" and ".TXT". Only the last
    // dot counts, and a dot inside the dir is never seen because the dir was cut off first.
    if (const std::size_t dot = rest.rfind('.'); dot != std::string_view::npos) {
        ext = rest.substr(dot);
        rest = rest.substr(0, dot);
        flags |= kExtension;
    }
    name = rest;
    if (!name.empty()) {
        flags |= kName;
    }
    if (name.find_first_of("*?") != std::string_view::npos ||
        ext.find_first_of("*?") != std::string_view::npos) {
        flags |= kWildcards;
    }
    if (path.size() > kMaxPathname || drive.size() > kMaxDrive || dir.size() > kMaxDir ||
        name.size() > kMaxName || ext.size() > kMaxExtension) {
        invalidate();
        return;
    }
    // Parts are stored only after every limit check has passed, so a refused name is cleared by
    // invalidate rather than left half split.
    flags_ = flags;
    drive_ = drive;
    dir_ = dir;
    name_ = name;
    ext_ = ext;
    pathname_ = path;
    directory_ = drive_ + dir_;
    fileName_ = name_ + ext_;
}

// The rebuilt text is split again, so a part set to text holding a separator or a dot can end up
// in a different part.
void FileName::merge() {
    normalise(drive_ + dir_ + name_ + ext_);
}

void FileName::appendName(std::string_view text) {
    if (!valid_) {
        return;
    }
    std::string path = pathname_;
    if (path.empty() || path.back() != '\\') {
        path += '\\';
    }
    path += text;
    normalise(path);
}

void FileName::appendText(std::string_view text) {
    if (valid_) {
        normalise(pathname_ + std::string(text));
    }
}

void FileName::setDrive(std::string_view text) {
    if (valid_) {
        drive_ = text;
        merge();
    }
}

void FileName::setDir(std::string_view text) {
    if (valid_) {
        dir_ = text;
        merge();
    }
}

void FileName::setName(std::string_view text) {
    if (valid_) {
        name_ = text;
        merge();
    }
}

void FileName::setExtension(std::string_view text) {
    if (valid_) {
        ext_ = text;
        merge();
    }
}

void FileName::setFileName(std::string_view text) {
    if (!valid_) {
        return;
    }
    const std::size_t dot = text.rfind('.');
    name_ = text.substr(0, dot);
    // Without a dot the whole text becomes the name and the extension is emptied.
    ext_ = dot == std::string_view::npos ? std::string_view() : text.substr(dot);
    merge();
}

void FileName::setDirectory(std::string_view text) {
    if (!valid_) {
        return;
    }
    // A directory without a drive letter clears the drive, and normalise then supplies the current
    // one.
    drive_.clear();
    if (hasDrive(text)) {
        drive_ = text.substr(0, 2);
        text.remove_prefix(2);
    }
    dir_ = text;
    merge();
}

bool FileName::operator==(const FileName& other) const {
    if (((flags_ | other.flags_) & kWildcards) == 0) {
        return pathname_ == other.pathname_;
    }
    // The widths are one past the limits, so the blank after a shorter field takes part. For
    // example, "A*" matches "ABC", but "AB" does not match "ABC", because a blank meets "C" at the
    // third position.
    return fieldsMatch(name_, other.name_, kMaxName + 1) &&
           fieldsMatch(ext_, other.ext_, kMaxExtension + 1);
}

}  // namespace install
