#pragma once
// Reading a game file as the game reads it, to tell an author whether it will show: the engine's
// own readers and limits, with the reason a file falls short. Each takes a DOS path and reads
// through the file layer the platform context holds.

#include <optional>
#include <string>

namespace rcs {

// Each answers nothing for a file the game shows whole, else what is wrong with it.
std::optional<std::string> panoramaDamage(const std::string& dosPath);
std::optional<std::string> filmDamage(const std::string& dosPath);
std::optional<std::string> animationDamage(const std::string& dosPath);
std::optional<std::string> iconDamage(const std::string& dosPath);

}  // namespace rcs
