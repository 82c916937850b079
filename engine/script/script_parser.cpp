// The top of the script grammar: three labelled statements, then the objects.
#include "engine/language/parse_context.h"
#include "engine/script/expression_parser.h"
#include "engine/script/script.h"
#include "engine/script/statement_parser.h"

namespace engine {

namespace {

// Reads the next token and reports `message` unless it is `expected`; the token is consumed in
// the expected one's place either way.
void expectNext(ParseContext& context, std::string_view expected, const char* message) {
    // The token is consumed even when it is wrong, so parsing goes on past the error; the error
    // surfaces later through noError.
    context.nextToken();
    if (!context.tokenIs(expected)) {
        context.reportError(message);
    }
}

void expectNextNumber(ParseContext& context, const char* message) {
    context.nextToken();
    if (!context.isNumber()) {
        context.reportError(message);
    }
}

// object ( bearing , integer , bearing , integer , icon ) when conditions do statement
std::unique_ptr<ScriptObject> parseObject(ParseContext& context) {
    if (!context.tokenIs("object")) {
        context.reportError("clickable expected");
        return nullptr;
    }
    Region region;
    expectNext(context, "(", "'(' expected after 'clickable name'");
    // x values are read as bearings and y values as plain integers cast to 16 bits, filling
    // Region's columns and rows.
    expectNextNumber(context, "bearing (x1) expected in 'clickable'");
    region.x1 = context.tokenBearing();
    expectNext(context, ",", "',' expected after x1 in clickable");
    expectNextNumber(context, "integer (y1) expected in 'clickable'");
    region.y1 = static_cast<std::uint16_t>(context.tokenInteger());
    expectNext(context, ",", "',' expected after y1 in clickable");
    expectNextNumber(context, "bearing (x2) expected in 'clickable");
    region.x2 = context.tokenBearing();
    expectNext(context, ",", "',' expected after x2 in clickable");
    expectNextNumber(context, "integer (y2) expected in 'clickable'");
    region.y2 = static_cast<std::uint16_t>(context.tokenInteger());
    expectNext(context, ",", "',' expected after y2 in 'object'");
    // The icon name is taken from whatever token stands here; when it is no identifier the error
    // is reported, but the token is still used.
    context.nextToken();
    if (!context.isIdentifier()) {
        context.reportError(".mic name expected in 'icon'");
    }
    const String icon = context.token();
    expectNext(context, ")", "')' expected in 'object'");
    expectNext(context, "when", "keyword 'when' expected after 'object' block");
    context.nextToken();
    std::unique_ptr<ConditionList> conditions = parseConditions(context);
    // A failed condition list or action drops the whole object. Errors from the expectNext calls
    // above do not return here; parseScript's noError check catches them instead.
    if (!conditions) {
        return nullptr;
    }
    if (!context.tokenIs("do")) {
        context.reportError("keyword 'do' expected after 'when' block");
    }
    context.nextToken();
    StatementPointer action = parseStatement(context);
    if (!action) {
        return nullptr;
    }
    return std::make_unique<ScriptObject>(region, std::move(conditions), std::move(action), icon);
}

}  // namespace

std::unique_ptr<Script> parseScript(ParseContext& context) {
    auto script = std::make_unique<Script>();
    // The three statements are parsed in this fixed order into reserved, entry and frame. A failed
    // one leaves its slot null, and parsing still goes on to the next label.
    for (StatementPointer* slot :
         {&script->reservedStatement, &script->entryStatement, &script->frameStatement}) {
        context.nextToken();  // the label, whatever it is
        *slot = parseStatement(context);
    }
    while (!context.atEnd()) {
        std::unique_ptr<ScriptObject> object = parseObject(context);
        // After the first error, even one raised in an earlier statement, the loop stops and the
        // object just built is dropped. Only the objects parsed before it are kept.
        if (!object || !context.noError()) {
            break;
        }
        script->objects.push_back(std::move(object));
    }
    return script;
}

std::unique_ptr<Script> parseScript(std::string_view bytes, ParseContext::Encoding encoding) {
    ParseContext context(bytes, encoding);
    return parseScript(context);
}

}  // namespace engine
