/*
 * Runs and parses the one-name statements whose behaviour comes from a NamedActionKind entry. The
 * entry supplies the keyword for the trace and the error messages, the operation that is called
 * with the name, and the resource kind under which the name is listed.
 */
#include "engine/actions/named_action.h"

#include <utility>

#include "engine/actions/action_syntax.h"
#include "engine/actions/action_trace.h"
#include "engine/language/parse_context.h"

namespace engine {

// Only a pointer to the kind is kept, so the entry must outlive the action.
NamedAction::NamedAction(const NamedActionKind& kind, String name)
    : kind_(&kind), name_(std::move(name)) {}

std::uint8_t NamedAction::execute(Game& game) {
    reportAction(kind_->keyword, name_);
    kind_->operation(game, name_);
    return kGoOn;
}

void NamedAction::collectResources(ResourceReferences& into) const {
    into.push_back({kind_->names, name_});
}

StatementPointer parseNamedAction(ParseContext& context, const NamedActionKind& kind) {
    // These messages put the keyword right after the fixed text, unquoted.
    expectSymbol(context, "(", {"'(' expected after ", kind.keyword});
    String name = expectName(context, {kind.extension, " name expected in ", kind.keyword});
    expectSymbol(context, ")", {"')' expected in ", kind.keyword});
    expectSymbol(context, ";", {"';' expected after ", kind.keyword});
    context.nextToken();
    return std::make_unique<NamedAction>(kind, std::move(name));
}

}  // namespace engine
