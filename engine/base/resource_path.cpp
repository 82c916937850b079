#include "engine/base/resource_path.h"

#include <cstring>

#include "engine/base/game_directories.h"

namespace engine {

namespace {

// Case-insensitive for A to Z only: the comparison knows no other letters.
char foldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalsIgnoringAsciiCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (foldAscii(*a) != foldAscii(*b)) {
            return false;
        }
    }
    return *a == *b;
}

}  // namespace

bool isInstalledResource(const String& name, const char* extension) {
    if (equalsIgnoringAsciiCase(extension, ".RCS") || equalsIgnoringAsciiCase(extension, ".RAW") ||
        equalsIgnoringAsciiCase(extension, ".MIC")) {
        return true;
    }
    if (equalsIgnoringAsciiCase(extension, ".BOB")) {
        // The inventory and the ending are shown from the hard disk.
        return equalsIgnoringAsciiCase(name.text(), "invent") ||
               equalsIgnoringAsciiCase(name.text(), "fin");
    }
    if (equalsIgnoringAsciiCase(extension, ".PAN")) {
        // Inventory animations start with a lower-case i, the ending's with "fin": both exact.
        return name[0] == 'i' || std::strncmp(name.text(), "fin", 3) == 0;
    }
    return equalsIgnoringAsciiCase(extension, ".SAV");
}

String resourcePath(const String& name, const char* extension) {
    String path(isInstalledResource(name, extension) ? installDirectory : dataDirectory);
    path.append("\\");
    path.append(name);
    path.append(extension);
    return path;
}

}  // namespace engine
