/*
 * Parses and runs the face and turn actions. Both parsers share one argument reader, which checks
 * the bearing in parentheses and the closing semicolon, and each passes its own set of error
 * messages that quote its keyword. When run, each statement reports itself and hands its stored
 * value, narrowed to 16 bits, to the view operations.
 */
#include "engine/actions/view_actions.h"

#include "engine/actions/action_syntax.h"
#include "engine/actions/action_trace.h"
#include "engine/language/parse_context.h"
#include "engine/view/view_operations.h"

namespace engine {

namespace {

// face and turn share their syntax and differ in the keyword their messages quote.
struct BearingMessages {
    StepMessage open;
    StepMessage bearing;
    StepMessage close;
    StepMessage end;
};

std::int32_t parseBearingArgument(ParseContext& context, const BearingMessages& messages) {
    expectSymbol(context, "(", messages.open);
    const std::int32_t bearing = expectBearing(context, messages.bearing);
    expectSymbol(context, ")", messages.close);
    expectSymbol(context, ";", messages.end);
    // Steps past the ';' so the caller's context stands on the token after this statement.
    context.nextToken();
    return bearing;
}

}  // namespace

std::uint8_t FaceAction::execute(Game& game) {
    reportAction("face", bearing_);
    // Narrowed to 16 bits, so a negative bearing wraps: -1 becomes 65535.
    setBearing(game, static_cast<std::uint16_t>(bearing_));
    return kGoOn;
}

std::uint8_t TurnAction::execute(Game& game) {
    reportAction("turn", amount_);
    // Turns use the same 16-bit narrowing as face.
    turnBy(game, static_cast<std::uint16_t>(amount_));
    return kGoOn;
}

StatementPointer parseFace(ParseContext& context) {
    // Static, so the four messages are built once on the first parse and then reused.
    static const BearingMessages messages{
        {"'(' expected after 'face'"},
        {"position vector expected in 'face'"},
        {"')' expected in 'face'"},
        {"';' expected after 'face'"},
    };
    return std::make_unique<FaceAction>(parseBearingArgument(context, messages));
}

StatementPointer parseTurn(ParseContext& context) {
    static const BearingMessages messages{
        {"'(' expected after 'turn'"},
        {"position vector expected in 'turn'"},
        {"')' expected in 'turn'"},
        {"';' expected after 'turn'"},
    };
    return std::make_unique<TurnAction>(parseBearingArgument(context, messages));
}

}  // namespace engine
