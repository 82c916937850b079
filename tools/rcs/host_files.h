#pragma once
// Whole files in and out for the tool, with a message that says what went wrong.

#include <string>

namespace rcs {

// False with `error` set ("cannot read FILE: reason") when the file cannot be read whole.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error);
// Writes `bytes` as the whole file, replacing it. False with `error` set on any failure, which
// leaves an existing file as it was.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace rcs
