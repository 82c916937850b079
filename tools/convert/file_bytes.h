#pragma once
// Whole files in and out of memory: every converted file is small.

#include <string>

namespace tools::convert {

// Throws ConvertError naming the file when it cannot be read.
std::string readFileBytes(const std::string& path);
// Writes through a temporary file renamed into place, so a failed write leaves no half file.
void writeFileBytes(const std::string& path, const std::string& bytes);

}  // namespace tools::convert
