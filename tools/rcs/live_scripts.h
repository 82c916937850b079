#pragma once
// Scripts kept live for an author: a plain-text NAME.txt beside NAME.RCS that is newer than it
// (or that has no NAME.RCS yet) is encoded into NAME.RCS just before the game reads the script,
// so an edit needs nothing but the game restarting the position. Each script's first parse error
// is printed as FILE:LINE:COLUMN: message, which editors understand, and stands until that script
// is read again.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/script.h"
#include "platform/dos/file_system.h"

namespace rcs {

class LiveScripts final : public engine::ScriptLoadObserver {
  public:
    // Messages go to `errors`, each line beginning with `program` and ": ".
    LiveScripts(platform::dos::FileSystem& files, std::ostream& errors, std::string program);

    void beforeLoad(const engine::String& path) override;
    void afterLoad(const engine::String& path, const engine::ParseContext* error) override;

    // The parse error to show: the latest of those that still stand, "" when there is none.
    std::string standingProblem() const;
    // Changes whenever the standing problems do.
    std::uint64_t revision() const { return revision_; }

  private:
    // The host paths of the script file and of the text beside it ("" when there is none).
    std::pair<std::string, std::string> hostFiles(const engine::String& path) const;

    platform::dos::FileSystem& files_;
    std::ostream& errors_;
    std::string program_;
    // Host path of each script whose last reading found an error, with the error's line.
    std::vector<std::pair<std::string, std::string>> problems_;
    std::uint64_t revision_ = 0;
};

}  // namespace rcs
