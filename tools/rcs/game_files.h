#pragma once
// Whether the files a script names are where the engine will look for them, and whether the game
// can show them: each name gets its extension and its directory by the engine's own naming rule,
// is looked up through the same DOS file layer the engine uses (so letter case is matched as the
// engine matches it), and is read by the engine's rules.

#include <optional>
#include <string>
#include <vector>

#include "engine/language/resource_reference.h"
#include "platform/dos/file_system.h"

namespace rcs {

struct FileProblem {
    std::string what;      // "sound boom", "panorama hall"
    std::string hostPath;  // where it was looked for
    // Empty when the file is missing; else what is wrong with it ("is not a GIF picture").
    std::optional<std::string> damage;
};

class GameFiles {
  public:
    // The game disc's data directory and the installation directory, as host directories. The
    // engine's naming rule reads two process-wide directory names, and its readers the context's
    // file layer: while this object lives they name two drives of its own, mounted on these
    // directories.
    GameFiles(const std::string& dataDirectory, const std::string& installDirectory);
    ~GameFiles();
    GameFiles(const GameFiles&) = delete;
    GameFiles& operator=(const GameFiles&) = delete;

    // The files `reference` stands for that are missing or damaged: a position has two (its
    // script and its panorama), an item and a saved game that is only written have none. A
    // position's script is only looked for here: it is checked as a script of its own.
    std::vector<FileProblem> problems(const engine::ResourceReference& reference);

    // The host path of a position's script, when it exists.
    std::optional<std::string> scriptOf(const std::string& position);
    // The host paths of every script (`.RCS`, any case) in the installation directory.
    std::vector<std::string> installedScripts() const;

  private:
    bool exists(const std::string& dosPath);
    std::string hostPathOf(const std::string& dosPath) const;

    platform::dos::FileSystem files_;
    std::string installDirectory_;
    platform::dos::FileSystem* previousFiles_;
};

}  // namespace rcs
