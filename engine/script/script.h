#pragma once
// One position's script (or the inventory's): what runs on arrival, what runs every frame, and
// the objects the player can point at, each a region of the panorama with a cursor icon,
// conditions under which it is active and a statement that a click on it runs.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/string.h"
#include "engine/language/parse_context.h"
#include "engine/language/statement.h"
#include "engine/script/expression.h"
#include "engine/script/region.h"

namespace engine {

class Game;

class ScriptObject {
  public:
    ScriptObject(const Region& region, std::unique_ptr<ConditionList> conditions,
                 StatementPointer action, String icon);
    virtual ~ScriptObject() = default;

    virtual bool conditionsHold(Game& game);
    virtual std::uint8_t run(Game& game);
    // The object's cursor icon, then what its conditions and its statement name.
    void collectResources(ResourceReferences& into) const;

    const Region& region() const { return region_; }
    const String& icon() const { return icon_; }

  private:
    Region region_;
    std::unique_ptr<ConditionList> conditions_;
    StatementPointer action_;
    String icon_;
};

class Script {
  public:
    std::uint8_t runEntry(Game& game);
    std::uint8_t runEveryFrame(Game& game);
    // The first active object under row y and column x gives the cursor its icon for this frame.
    bool hover(std::uint16_t y, std::uint16_t x, Game& game);
    // Runs the first active object under row y and column x; 1 when there is none.
    std::uint8_t click(std::uint16_t y, std::uint16_t x, Game& game);
    // The game files the script names: its three statements', then its objects', in file order.
    void collectResources(ResourceReferences& into) const;

    std::vector<std::unique_ptr<ScriptObject>> objects;
    StatementPointer reservedStatement;  // kept, never run
    StatementPointer entryStatement;
    StatementPointer frameStatement;
};

// script file := label statement label statement label statement, objects, end of text. After
// the first parse error no object (that one included) is kept; the statements are kept as far
// as they were built.
std::unique_ptr<Script> parseScript(ParseContext& context);
std::unique_ptr<Script> parseScript(
    std::string_view bytes, ParseContext::Encoding encoding = ParseContext::Encoding::scrambled);

// For a host that helps an author: told of every script file the engine is about to read, so
// that it may bring the file up to date first, and of the file's first parse error once read.
// The engine reads and runs the file the same way with or without one.
class ScriptLoadObserver {
  public:
    virtual ~ScriptLoadObserver() = default;
    virtual void beforeLoad(const String& path) = 0;
    // `error` is null when the file parsed cleanly (or could not be read).
    virtual void afterLoad(const String& path, const ParseContext* error) = 0;
};
// nullptr stops the reports; the observer must outlive its setting.
void setScriptLoadObserver(ScriptLoadObserver* observer);

// Reads and parses the script file name.RCS from the installation directory. A file that cannot
// be read, or is too large to be a script, gives an empty script and one line on standard error.
std::unique_ptr<Script> loadScript(const String& name);

// No script text comes near this; anything larger is not a script.
inline constexpr std::uint32_t kMaxScriptBytes = 16u << 20;

}  // namespace engine
