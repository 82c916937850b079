#pragma once
// Reading the small host text files the programs are configured by: drives.ini, vrama.ini, input
// scripts.

#include <string>

namespace platform {

// Reads the whole file into `text`; returns 0, or the errno of the failing call (ENOENT for a
// missing file, EISDIR for a directory).
int readHostFile(const std::string& path, std::string& text);

}  // namespace platform
