#pragma once
// The one-name actions with parsers of their own: starting an overlay animation, saving the game,
// and `inspect`, which names a variable and does nothing.

#include <cstdint>

#include "engine/base/string.h"
#include "engine/language/statement.h"

namespace engine {

class ParseContext;

class AnimationAction : public Statement {
  public:
    AnimationAction(String name, std::int32_t cyclic);
    std::uint8_t execute(Game& game) override;
    void collectResources(ResourceReferences& into) const override;

    const String& name() const { return name_; }
    std::int32_t cyclic() const { return cyclic_; }

  private:
    String name_;
    std::int32_t cyclic_;
};

class SaveAction : public Statement {
  public:
    explicit SaveAction(String name);
    std::uint8_t execute(Game& game) override;
    void collectResources(ResourceReferences& into) const override;

    const String& name() const { return name_; }

  private:
    String name_;
};

// Kept so that scripts that use it load; running it changes nothing.
class InspectAction : public Statement {
  public:
    explicit InspectAction(String name);
    std::uint8_t execute(Game& game) override;

    const String& name() const { return name_; }

  private:
    String name_;
};

// animation ( name ) ;   and   cyclicAnimation ( name ) ;
StatementPointer parseAnimation(ParseContext& context);
StatementPointer parseCyclicAnimation(ParseContext& context);
// save ( name ) ;
StatementPointer parseSave(ParseContext& context);
// inspect ( any-token name ) ;  where the skipped token is the script's % or #.
StatementPointer parseInspect(ParseContext& context);

}  // namespace engine
