/*
 * Builds the parse steps on ParseContext. Every step except checkSymbol first advances with
 * nextToken, then tests the token. A failed test only reports, and the step still returns the
 * token it read, so the caller's parse goes on.
 */
#include "engine/actions/action_syntax.h"

#include "engine/language/parse_context.h"

namespace engine {

namespace {

// Unset tails arrive as the empty strings StepMessage defaults to.
void report(ParseContext& context, const StepMessage& message) {
    context.reportError(message.head, message.tail1, message.tail2);
}

}  // namespace

void checkSymbol(ParseContext& context, const char* symbol, const StepMessage& message) {
    if (!context.tokenIs(symbol)) {
        report(context, message);
    }
}

void expectSymbol(ParseContext& context, const char* symbol, const StepMessage& message) {
    context.nextToken();
    checkSymbol(context, symbol, message);
}

String expectName(ParseContext& context, const StepMessage& message) {
    context.nextToken();
    if (!context.isIdentifier()) {
        report(context, message);
    }
    return context.token();
}

std::int32_t expectBearing(ParseContext& context, const StepMessage& message) {
    context.nextToken();
    if (!context.isNumber()) {
        report(context, message);
    }
    return context.tokenBearing();
}

}  // namespace engine
