#pragma once
// Writing the sound set-up file so that it is either there whole or not there at all: the batch
// file that starts the game runs the set-up only while the file is missing, so an empty or cut
// file left by a full disk would keep the game from ever being set up again.

#include <string>
#include <string_view>

namespace setsound {

// Writes `text` as `name` in the host directory `directory`: under a temporary name first,
// flushed to the disk, then renamed over `name`. On failure the temporary file is removed, an
// existing `name` is left as it was, and `error` says what failed.
bool writeSetUpFile(const std::string& directory, const std::string& name, std::string_view text,
                    std::string& error);

}  // namespace setsound
