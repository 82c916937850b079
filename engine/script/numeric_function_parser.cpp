// The functions a condition calls after `*`: where the player looks (regarding), what the hand
// holds (user, emptyHanded, using), what the inventory holds (owns, inInventory), what plays
// (animationIsPlaying, effectIsPlaying) and whether an intro film was watched (intro).
#include <string_view>

#include "engine/language/parse_context.h"
#include "engine/script/expression_parser.h"

namespace engine {

namespace {

struct NamedQuery {
    std::string_view name;
    Query query;
    const char* extension;  // of the file the argument names, for the messages
};

constexpr NamedQuery kNamedQueries[] = {
    {"animationIsPlaying", Query::animationIsPlaying, ".PAN"},
    {"effectIsPlaying", Query::effectIsPlaying, ".RAW"},
    {"using", Query::using_, ".MIC"},
    {"owns", Query::owns, ".MIC"},
    {"inInventory", Query::inInventory, ".MIC"},
    {"intro", Query::intro, ".FLC"},
};

// Reads the next token and reports `message` unless it is `expected`.
void expectNext(ParseContext& context, std::string_view expected, const char* message) {
    context.nextToken();
    if (!context.tokenIs(expected)) {
        context.reportError(message);
    }
}

std::uint16_t nextBearing(ParseContext& context, const char* message) {
    context.nextToken();
    if (!context.isNumber()) {
        context.reportError(message);
    }
    return context.tokenBearing();
}

std::uint16_t nextRow(ParseContext& context, const char* message) {
    context.nextToken();
    if (!context.isNumber()) {
        context.reportError(message);
    }
    return static_cast<std::uint16_t>(context.tokenInteger());
}

// `(` bearing `,` integer `,` bearing `,` integer `)`; fails only on the missing `)`.
ExpressionPointer parseRegarding(ParseContext& context) {
    Region region;
    expectNext(context, "(", "'(' expected after 'regarding'");
    region.x1 = nextBearing(context, "bearing (x1) expected in 'regarding'");
    expectNext(context, ",", "',' expected after x1 in 'regarding'");
    region.y1 = nextRow(context, "integer (y1) expected in 'regarding'");
    expectNext(context, ",", "',' expected after y1 in 'regarding'");
    region.x2 = nextBearing(context, "bearing (x2) expected in 'regarding'");
    expectNext(context, ",", "',' expected after x2 in 'regarding'");
    region.y2 = nextRow(context, "integer (y2) expected in 'regarding'");
    context.nextToken();
    if (!context.tokenIs(")")) {
        context.reportError("')' expected after y2 in 'regarding'");
        return nullptr;
    }
    context.nextToken();
    return std::make_unique<RegionTest>(region);
}

// `(` `)` after user and emptyHanded.
template <typename Node>
ExpressionPointer parseEmptyArguments(ParseContext& context, const char* open, const char* close) {
    expectNext(context, "(", open);
    expectNext(context, ")", close);
    context.nextToken();
    return std::make_unique<Node>();
}

// `(` name `)`; the name is taken from whatever token stands there.
ExpressionPointer parseNamedQuery(ParseContext& context, const NamedQuery& function) {
    const String keyword = context.token();
    context.nextToken();
    if (!context.tokenIs("(")) {
        context.reportError("'(' expected after ", keyword);
    }
    context.nextToken();
    if (!context.isIdentifier()) {
        context.reportError(function.extension, " name expected in ", keyword);
    }
    const String argument = context.token();
    context.nextToken();
    if (!context.tokenIs(")")) {
        context.reportError("')' expected in ", keyword);
    }
    context.nextToken();
    return std::make_unique<QueryCall>(function.query, argument);
}

}  // namespace

ExpressionPointer parseNumericFunction(ParseContext& context) {
    if (context.tokenIs("regarding")) {
        return parseRegarding(context);
    }
    if (context.tokenIs("user")) {
        return parseEmptyArguments<UserQuery>(context, "'(' expected after 'user'",
                                              "')' expected in 'user'");
    }
    if (context.tokenIs("emptyHanded")) {
        return parseEmptyArguments<EmptyHandedQuery>(context, "'(' expected after 'emptyHanded'",
                                                     "')' expected in 'emptyHanded'");
    }
    for (const NamedQuery& function : kNamedQueries) {
        if (context.tokenIs(function.name)) {
            return parseNamedQuery(context, function);
        }
    }
    context.reportError("name of numeric function expected");
    return nullptr;
}

}  // namespace engine
