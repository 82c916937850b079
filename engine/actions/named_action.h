#pragma once
// The thirteen actions that take one name and hand it to one operation: sounds, the paced film,
// the animation rest and removal, the inventory, the cursor icon and loading a saved game.

#include "engine/base/string.h"
#include "engine/language/resource_reference.h"
#include "engine/language/statement.h"

namespace engine {

class ParseContext;

using NamedOperation = void (*)(Game& game, const String& name);

// One keyword of the family: the extension its messages name, the operation it binds and what
// its name stands for.
struct NamedActionKind {
    const char* keyword;
    const char* extension;
    NamedOperation operation;
    ResourceKind names;
};

class NamedAction : public Statement {
  public:
    NamedAction(const NamedActionKind& kind, String name);
    std::uint8_t execute(Game& game) override;
    void collectResources(ResourceReferences& into) const override;

    const NamedActionKind& kind() const { return *kind_; }
    const String& name() const { return name_; }

  private:
    const NamedActionKind* kind_;
    String name_;
};

// keyword `(` name `)` `;`, entered on the keyword.
StatementPointer parseNamedAction(ParseContext& context, const NamedActionKind& kind);

}  // namespace engine
