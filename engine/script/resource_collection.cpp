// Which game files a script names, node by node: the tools that check a game's scripts against
// its files walk the tree through these. Empty operands and statement slots left by a failed
// parse name nothing.
#include "engine/script/expression.h"
#include "engine/script/language_statements.h"
#include "engine/script/script.h"

namespace engine {

namespace {

// Null statement slots are skipped here, so each collectResources below can hand on its children
// without checking them.
void collectFrom(const StatementPointer& statement, ResourceReferences& into) {
    if (statement) {
        statement->collectResources(into);
    }
}

void collectFrom(const ExpressionPointer& expression, ResourceReferences& into) {
    if (expression) {
        expression->collectResources(into);
    }
}

// Maps a query to the kind of file its argument names: the animation, sound and film queries have
// kinds of their own, and the three hand and inventory queries fall through the switch to item.
ResourceKind queryArgumentKind(Query query) {
    switch (query) {
        case Query::animationIsPlaying:
            return ResourceKind::animation;
        case Query::effectIsPlaying:
            return ResourceKind::sound;
        case Query::intro:
            return ResourceKind::film;
        case Query::using_:
        case Query::owns:
        case Query::inInventory:
            break;
    }
    return ResourceKind::item;
}

}  // namespace

void UnaryOp::collectResources(ResourceReferences& into) const {
    collectFrom(operand_, into);
}

void BinaryOp::collectResources(ResourceReferences& into) const {
    collectFrom(left_, into);
    collectFrom(right_, into);
}

void QueryCall::collectResources(ResourceReferences& into) const {
    // Each call adds one entry, so a name used twice in a script appears twice; nothing here
    // removes duplicates.
    into.push_back({queryArgumentKind(query_), argument_});
}

void ConditionList::collectResources(ResourceReferences& into) const {
    for (const ExpressionPointer& condition : conditions_) {
        collectFrom(condition, into);
    }
}

void Block::collectResources(ResourceReferences& into) const {
    for (const StatementPointer& statement : statements_) {
        collectFrom(statement, into);
    }
}

void IfStatement::collectResources(ResourceReferences& into) const {
    // Each arm's condition comes before its statement and otherwise_ comes last, so the entries
    // follow the order in which the arms were parsed.
    for (const Arm& arm : arms_) {
        collectFrom(arm.condition, into);
        collectFrom(arm.then, into);
    }
    collectFrom(otherwise_, into);
}

void SetStatement::collectResources(ResourceReferences& into) const {
    collectFrom(value_, into);
}

void ScriptObject::collectResources(ResourceReferences& into) const {
    // The icon is pushed first and unconditionally, even when the object has no condition list.
    into.push_back({ResourceKind::icon, icon_});
    if (conditions_) {
        conditions_->collectResources(into);
    }
    collectFrom(action_, into);
}

void Script::collectResources(ResourceReferences& into) const {
    // The reserved statement is never run, but the files it names are still collected.
    collectFrom(reservedStatement, into);
    collectFrom(entryStatement, into);
    collectFrom(frameStatement, into);
    for (const auto& object : objects) {
        object->collectResources(into);
    }
}

}  // namespace engine
