#pragma once
// Whether the files a script names are where the engine will look for them: each name gets its
// extension and its directory by the engine's own naming rule, and is looked up through the same
// DOS file layer the engine uses, so letter case is matched as the engine matches it.

#include <string>
#include <vector>

#include "engine/script/resource_reference.h"
#include "platform/dos/file_system.h"

namespace rcs {

struct MissingFile {
    std::string what;      // "sound boom", "panorama hall"
    std::string hostPath;  // where it was looked for
};

class GameFiles {
  public:
    // The game disc's data directory and the installation directory, as host directories. The
    // engine's naming rule reads two process-wide directory names: while this object lives they
    // name two drives of its own, mounted on these directories.
    GameFiles(const std::string& dataDirectory, const std::string& installDirectory);
    ~GameFiles();
    GameFiles(const GameFiles&) = delete;
    GameFiles& operator=(const GameFiles&) = delete;

    // The files `reference` stands for that are not there: a position has two (its script and
    // its panorama), an item and a saved game that is only written have none.
    std::vector<MissingFile> missing(const engine::ResourceReference& reference);

  private:
    bool exists(const std::string& dosPath);

    platform::dos::FileSystem files_;
};

}  // namespace rcs
