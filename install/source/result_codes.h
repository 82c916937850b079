#pragma once
// What an installation step ends with, and the message that names it (on the screen and in the
// log).

#include <cstdint>
#include <string>

namespace install {

inline constexpr std::int32_t kInstalled = 0;
inline constexpr std::int32_t kDiskFull = -1;
inline constexpr std::int32_t kSourceFileError = -2;
inline constexpr std::int32_t kDestinationFileError = -3;
inline constexpr std::int32_t kSourceError = -4;
inline constexpr std::int32_t kCouldNotCreateFile = -5;

// "Installation successful", "Disk full", ... or "Unknown error N".
std::string resultMessage(std::int32_t code);

}  // namespace install
