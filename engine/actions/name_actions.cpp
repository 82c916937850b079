/*
 * Parses and runs the animation, cyclicAnimation, save and inspect statements. Each parser checks
 * the '(' itself, then the shared parseNameArgument reads the name, the ')' and the ';' using that
 * keyword's messages. When run, each action reports itself and returns kGoOn, so the sequence goes
 * on. Animation and save pass their name to the matching media operation; inspect does nothing
 * further.
 */
#include "engine/actions/name_actions.h"

#include <utility>

#include "engine/actions/action_syntax.h"
#include "engine/actions/action_trace.h"
#include "engine/actions/media.h"
#include "engine/language/parse_context.h"

namespace engine {

namespace {

// The error text for each of the four steps of one keyword's syntax, in the order the steps are
// checked.
struct NameMessages {
    StepMessage open;
    StepMessage name;
    StepMessage close;
    StepMessage end;
};

// Entered on the token before the name: the keyword, or the token inspect skips.
String parseNameArgument(ParseContext& context, const NameMessages& messages) {
    // expectName moves onto the name itself, so the caller must leave the parser one token before
    // it.
    String name = expectName(context, messages.name);
    expectSymbol(context, ")", messages.close);
    expectSymbol(context, ";", messages.end);
    // Leaves the parser on the first token after the ';'.
    context.nextToken();
    return name;
}

}  // namespace

AnimationAction::AnimationAction(String name, std::int32_t cyclic)
    : name_(std::move(name)), cyclic_(cyclic) {}

std::uint8_t AnimationAction::execute(Game& game) {
    // Both animation keywords build this class. cyclic_ chooses the keyword shown in the trace and
    // whether startAnimation repeats the animation.
    reportAction(cyclic_ != 0 ? "cyclicAnimation" : "animation", name_);
    startAnimation(game, name_, cyclic_ != 0);
    return kGoOn;
}

void AnimationAction::collectResources(ResourceReferences& into) const {
    into.push_back({ResourceKind::animation, name_});
}

SaveAction::SaveAction(String name) : name_(std::move(name)) {}

std::uint8_t SaveAction::execute(Game& game) {
    reportAction("save", name_);
    saveGame(game, name_);
    return kGoOn;
}

void SaveAction::collectResources(ResourceReferences& into) const {
    // Listed as a saved game that this statement writes, not one that must already exist.
    into.push_back({ResourceKind::savedGameWritten, name_});
}

InspectAction::InspectAction(String name) : name_(std::move(name)) {}

// Only traced: the name is never looked up and the Game is left untouched.
std::uint8_t InspectAction::execute(Game&) {
    reportAction("inspect", name_);
    return kGoOn;
}

StatementPointer parseAnimation(ParseContext& context) {
    // Static, so the messages are built once and shared by every later call.
    static const NameMessages messages{
        {"'(' expected after 'animation'"},
        {".pan name expected in 'animation'"},
        {"')' expected in 'animation'"},
        {"';' expected after 'animation'"},
    };
    expectSymbol(context, "(", messages.open);
    return std::make_unique<AnimationAction>(parseNameArgument(context, messages), 0);
}

StatementPointer parseCyclicAnimation(ParseContext& context) {
    static const NameMessages messages{
        {"'(' expected after 'cyclicAnimation'"},
        {".pan name expected in 'cyclicAnimation'"},
        {"')' expected in 'cyclicAnimation'"},
        {"';' expected after 'cyclicAnimation'"},
    };
    expectSymbol(context, "(", messages.open);
    // Passing 1 makes the animation cyclic, where parseAnimation passes 0.
    return std::make_unique<AnimationAction>(parseNameArgument(context, messages), 1);
}

StatementPointer parseSave(ParseContext& context) {
    static const NameMessages messages{
        {"'(' expected after 'save'"},
        {".sav name expected in 'save'"},
        {"')' expected in 'save'"},
        {"';' expected after 'save'"},
    };
    expectSymbol(context, "(", messages.open);
    return std::make_unique<SaveAction>(parseNameArgument(context, messages));
}

StatementPointer parseInspect(ParseContext& context) {
    static const NameMessages messages{
        {"'(' expected after 'inspect'"},
        {"variable name expected"},
        {"')' expected in 'inspect'"},
        {"';' expected after 'inspect'"},
    };
    expectSymbol(context, "(", messages.open);
    // The variable's % (or #) is read past without a look.
    context.nextToken();
    // For `inspect(%score);` the nextToken above stands on the %, and parseNameArgument then reads
    // score.
    return std::make_unique<InspectAction>(parseNameArgument(context, messages));
}

}  // namespace engine
