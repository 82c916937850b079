/*
 * Parses and runs the three actions that take no arguments. Each parser walks `(`, `)` and `;`
 * with its own messages through the shared steps. Each execute reports its keyword to the action
 * trace before it acts. Only EndAction returns kStopSequence; the other two return kGoOn.
 */
#include "engine/actions/bare_actions.h"

#include "engine/actions/action_syntax.h"
#include "engine/actions/action_trace.h"
#include "engine/actions/media.h"
#include "engine/language/parse_context.h"

namespace engine {

namespace {

struct BareMessages {
    StepMessage open;
    StepMessage close;
    StepMessage end;
};

void parseEmptyArguments(ParseContext& context, const BareMessages& messages) {
    expectSymbol(context, "(", messages.open);
    expectSymbol(context, ")", messages.close);
    expectSymbol(context, ";", messages.end);
    // Steps past the `;` so that the statement parser resumes on the next statement's first token.
    // A missing symbol is still stepped over, because the steps read on after reporting.
    context.nextToken();
}

}  // namespace

std::uint8_t DropItAction::execute(Game& game) {
    reportAction("dropIt");
    dropHeldItem(game);
    return kGoOn;
}

std::uint8_t LeaveInventoryAction::execute(Game& game) {
    reportAction("leaveInventory");
    leaveInventory(game);
    return kGoOn;
}

std::uint8_t EndAction::execute(Game&) {
    reportAction("end");
    return kStopSequence;
}

// The ';' messages of these three end without a closing quote, and must stay so.
StatementPointer parseDropIt(ParseContext& context) {
    static const BareMessages messages{
        {"'(' expected after 'dropIt'"},
        {"')' expected in 'dropIt'"},
        {"';' expected after 'dropIt"},
    };
    parseEmptyArguments(context, messages);
    return std::make_unique<DropItAction>();
}

StatementPointer parseLeaveInventory(ParseContext& context) {
    static const BareMessages messages{
        {"'(' expected after 'leaveInventory'"},
        {"')' expected in 'leaveInventory'"},
        {"';' expected after 'leaveInventory"},
    };
    parseEmptyArguments(context, messages);
    return std::make_unique<LeaveInventoryAction>();
}

StatementPointer parseEnd(ParseContext& context) {
    static const BareMessages messages{
        {"'(' expected after 'end'"},
        {"')' expected in 'end'"},
        {"';' expected after 'end"},
    };
    parseEmptyArguments(context, messages);
    return std::make_unique<EndAction>();
}

}  // namespace engine
