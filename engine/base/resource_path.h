#pragma once
// Where every game file lives. Scripts name files bare ("hall", "drill"); the extension says what
// kind of file is meant, and one rule decides whether it was installed to the hard disk or is
// read from the game disc.

#include "engine/base/string.h"

namespace engine {

// True when (name, extension) is kept in the installation directory, false when it is on the disc.
bool isInstalledResource(const String& name, const char* extension);

// The directory chosen by isInstalledResource, a backslash, the name and the extension, exactly
// as given: no case change, no length check, no look at the disc.
String resourcePath(const String& name, const char* extension);

}  // namespace engine
