#include "engine/script/statement_parser.h"

#include "engine/actions/action_catalogue.h"
#include "engine/language/parse_context.h"
#include "engine/script/expression_parser.h"
#include "engine/script/language_statements.h"

namespace engine {

namespace {

// `{` statements `}`
StatementPointer parseBlock(ParseContext& context) {
    const NestingLevel level(context);
    if (!level.ok()) {
        return nullptr;
    }
    context.nextToken();
    auto block = std::make_unique<Block>();
    while (!context.tokenIs("}") && context.noError()) {
        StatementPointer statement = parseStatement(context);
        if (!statement) {
            return nullptr;
        }
        block->append(std::move(statement));
    }
    context.nextToken();  // the `}`, or after an error whatever stands in its place
    return block;
}

// (`%` or `#`) name `=` or-expression `;`
StatementPointer parseSet(ParseContext& context, SetStatement::Target target) {
    context.nextToken();
    if (!context.isIdentifier()) {
        context.reportError("variable name expected");
        return nullptr;
    }
    const String name = context.token();
    context.nextToken();
    if (!context.tokenIs("=")) {
        context.reportError("'=' expected in 'set'");
        return nullptr;
    }
    context.nextToken();
    ExpressionPointer value = parseOrExpression(context);
    if (!value) {
        return nullptr;
    }
    if (!context.tokenIs(";")) {
        context.reportError("';' expected at end of 'set' statement");
        return nullptr;
    }
    context.nextToken();
    return std::make_unique<SetStatement>(target, name, std::move(value));
}

// `if` or-expression statement [`else` statement]; an `else` goes to the nearest `if`. An `else`
// followed by `if` continues the same chain: its arm is added here rather than parsed as a
// statement of its own, so a chain of any length takes one level of nesting, not one per arm.
StatementPointer parseIf(ParseContext& context) {
    const NestingLevel level(context);
    if (!level.ok()) {
        return nullptr;
    }
    std::unique_ptr<IfStatement> choice;
    do {
        context.nextToken();  // the `if`
        ExpressionPointer condition = parseOrExpression(context);
        if (!condition) {
            return nullptr;
        }
        StatementPointer then = parseStatement(context);
        if (!then) {
            return nullptr;
        }
        if (choice) {
            choice->addArm(std::move(condition), std::move(then));
        } else {
            choice = std::make_unique<IfStatement>(std::move(condition), std::move(then));
        }
        if (!context.tokenIs("else")) {
            return choice;
        }
        context.nextToken();
    } while (context.tokenIs("if"));
    StatementPointer otherwise = parseStatement(context);
    if (!otherwise) {
        return nullptr;
    }
    choice->setOtherwise(std::move(otherwise));
    return choice;
}

}  // namespace

StatementPointer parseStatement(ParseContext& context) {
    if (context.tokenIs("{")) {
        return parseBlock(context);
    }
    if (context.tokenIs("%")) {
        return parseSet(context, SetStatement::Target::variable);
    }
    if (context.tokenIs("#")) {
        return parseSet(context, SetStatement::Target::timer);
    }
    if (context.tokenIs("if")) {
        return parseIf(context);
    }
    if (StatementPointer action = parseAction(context)) {
        return action;
    }
    context.reportError("unknown action type");
    return nullptr;
}

}  // namespace engine
