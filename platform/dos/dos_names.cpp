/*
 * Turns names and search patterns into the 11-character blank-padded fields that DOS compares, and
 * tests or shortens names against the 8.3 rules. isShortName, cutName and patternFields all go
 * through splitExtension first, so each of them refuses a name with a second dot. A search builds
 * its pattern fields once with patternFields and then compares them by position with the
 * nameFields of each candidate in matches, so both sides must use the same 8+3 layout.
 */
#include "platform/dos/dos_names.h"

namespace platform::dos {

namespace {

constexpr std::size_t baseLength = 8;
constexpr std::size_t extensionLength = 3;

bool isNameCharacter(char c) {
    // The cast matters because char may be signed, and then bytes from 128 up would compare as
    // negative; such bytes count as name characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 128 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Splits at the one dot a DOS name may have; nothing when there are more.
std::optional<std::pair<std::string_view, std::string_view>> splitExtension(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        // With no dot the whole text is the base and the extension is empty, so "README" gives
        // ("README", "").
        return std::pair{name, std::string_view()};
    }
    if (name.find('.', dot + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{name.substr(0, dot), name.substr(dot + 1)};
}

// Copies one part of a pattern into its field; false when it holds a character no name can have.
bool fillPatternField(std::string_view part, char* field, std::size_t length) {
    std::size_t used = 0;
    bool starred = false;
    for (const char c : part) {
        // Validation runs before the star check, so a bad character after '*' still refuses the
        // pattern even though the character itself would be dropped.
        if (c != '*' && c != '?' && !isNameCharacter(c)) {
            return false;
        }
        if (starred) {
            continue;  // DOS ignores what follows '*' in the same field
        }
        if (c == '*') {
            starred = true;
            while (used < length) {
                field[used++] = '?';
            }
        } else if (used < length) {
            field[used++] = c;
        }
    }
    return true;
}

}  // namespace

bool isShortName(std::string_view name) {
    const auto parts = splitExtension(name);
    if (!parts) {
        return false;
    }
    const auto [base, extension] = *parts;
    if (base.empty() || base.size() > baseLength || extension.size() > extensionLength) {
        return false;
    }
    // "SAVE." splits into base "SAVE" and an empty extension; the trailing dot alone makes it no
    // entry name.
    if (extension.empty() && name.back() == '.') {
        return false;
    }
    for (const char c : name) {
        if (c != '.' && !isNameCharacter(c)) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> cutName(std::string_view name) {
    const auto parts = splitExtension(name);
    if (!parts || parts->first.empty()) {
        return std::nullopt;
    }
    for (const char c : name) {
        if (c != '.' && !isNameCharacter(c)) {
            return std::nullopt;
        }
    }
    const auto [base, extension] = *parts;
    // Only names that overflow a field get an answer: "readme.text" gives "readme.tex", while
    // "readme.txt" gives nothing.
    if (base.size() <= baseLength && extension.size() <= extensionLength) {
        return std::nullopt;
    }
    std::string cut(base.substr(0, baseLength));
    if (!extension.empty()) {
        cut += '.';
        cut += extension.substr(0, extensionLength);
    }
    return cut;
}

NameFields nameFields(std::string_view name) {
    NameFields fields;
    fields.fill(' ');
    // Splitting "." or ".." at the dot would leave an empty base, so they are copied as they stand
    // into the start of the name field.
    if (name == "." || name == "..") {
        name.copy(fields.data(), name.size());
        return fields;
    }
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    // copy writes at most baseLength characters and leaves the rest blank: "AB.C" gives "AB      C
    // ".
    base.substr(0, baseLength).copy(fields.data(), baseLength);
    if (dot != std::string_view::npos) {
        name.substr(dot + 1, extensionLength).copy(fields.data() + baseLength, extensionLength);
    }
    return fields;
}

std::optional<NameFields> patternFields(std::string_view pattern) {
    const auto parts = splitExtension(pattern);
    // An empty base refuses ".TXT" and the empty pattern alike.
    if (!parts || parts->first.empty()) {
        return std::nullopt;
    }
    NameFields fields;
    fields.fill(' ');
    if (!fillPatternField(parts->first, fields.data(), baseLength) ||
        !fillPatternField(parts->second, fields.data() + baseLength, extensionLength)) {
        return std::nullopt;
    }
    return fields;
}

bool matches(const NameFields& pattern, const NameFields& name) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only the pattern side is checked for '?', and it also matches blank padding, so the
        // fields of "*.*" (all '?') match every name.
        if (pattern[i] != '?' && upper(pattern[i]) != upper(name[i])) {
            return false;
        }
    }
    return true;
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = upper(c);
    }
    return result;
}

}  // namespace platform::dos
