/*
 * Parses and runs the two statements that move the player. parseJourney and parsePosition read the
 * script syntax into a JourneyAction or a PositionAction. When run, each action sets the Game's
 * position and bearing, raises sceneChange and returns kPositionChanged, so the running sequence
 * stops. collectResources lists the names each action needs: the film and the position for a
 * journey, only the position for a jump.
 */
#include "engine/actions/movement_actions.h"

#include <utility>

#include "engine/actions/action_syntax.h"
#include "engine/actions/action_trace.h"
#include "engine/actions/media.h"
#include "engine/language/parse_context.h"
#include "engine/state/game.h"
#include "engine/view/view_operations.h"

namespace engine {

JourneyAction::JourneyAction(std::int32_t start, String film, std::int32_t end, String position)
    : film_(std::move(film)), position_(std::move(position)), start_(start), end_(end) {}

std::uint8_t JourneyAction::execute(Game& game) {
    reportAction("journey", film_);
    // The view turns to the start bearing before the film plays; the end bearing is set only after
    // the film, once the new position is in place.
    turnTo(game, static_cast<std::uint16_t>(start_));
    playJourneyFilm(game, film_);
    game.position = position_;
    setBearing(game, static_cast<std::uint16_t>(end_));
    // The main loop loads the new position once the scene has ended.
    game.sceneChange = 1;
    return kPositionChanged;
}

void JourneyAction::collectResources(ResourceReferences& into) const {
    into.push_back({ResourceKind::film, film_});
    into.push_back({ResourceKind::position, position_});
}

PositionAction::PositionAction(String position, std::int32_t bearing)
    : position_(std::move(position)), bearing_(bearing) {}

std::uint8_t PositionAction::execute(Game& game) {
    reportAction("position", position_);
    game.position = position_;
    // kKeepBearing (-1) marks a statement written without a bearing. `position(hall);` leaves the
    // player's bearing as it is, while `position(hall, 2);` sets bearing 2.
    if (bearing_ != kKeepBearing) {
        setBearing(game, static_cast<std::uint16_t>(bearing_));
    }
    game.sceneChange = 1;
    return kPositionChanged;
}

void PositionAction::collectResources(ResourceReferences& into) const {
    into.push_back({ResourceKind::position, position_});
}

StatementPointer parseJourney(ParseContext& context) {
    // The parser is entered on the keyword. Each expect step moves to the next token before
    // testing it, so the current token is always the last one matched.
    expectSymbol(context, "(", {"'(' expected after 'journey'"});
    const std::int32_t start = expectBearing(context, {"start vector expected in 'journey'"});
    expectSymbol(context, ",", {"',' expected after start vector in 'journey'"});
    String film = expectName(context, {"journey name expected in 'journey'"});
    expectSymbol(context, ",", {"',' expected after journey name vector in 'journey'"});
    const std::int32_t end = expectBearing(context, {"end vector expected in 'journey'"});
    expectSymbol(context, ",", {"',' expected after end vector in 'journey'"});
    String position = expectName(context, {"position name expected in 'journey'"});
    expectSymbol(context, ")", {"')' expected in journey"});
    expectSymbol(context, ";", {"';' expected after journey"});
    // Steps past the ';' so that the caller resumes on the first token of the next statement.
    context.nextToken();
    return std::make_unique<JourneyAction>(start, std::move(film), end, std::move(position));
}

StatementPointer parsePosition(ParseContext& context) {
    expectSymbol(context, "(", {"'(' expected after 'position'"});
    String position = expectName(context, {"position name expected in position(...,...)"});
    std::int32_t bearing = PositionAction::kKeepBearing;
    // Reads the token after the name, which is either ',' or ')'.
    context.nextToken();
    // The bearing is optional: only a comma after the name announces one.
    if (context.tokenIs(",")) {
        bearing = expectBearing(context, {"end position vector expected in 'position'"});
        context.nextToken();
    }
    // checkSymbol, not expectSymbol: the token that should be ')' has already been read by a
    // nextToken above.
    checkSymbol(context, ")", {"')' expected in 'position'"});
    expectSymbol(context, ";", {"';' expected after 'position'"});
    context.nextToken();
    return std::make_unique<PositionAction>(std::move(position), bearing);
}

}  // namespace engine
