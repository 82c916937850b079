/*
 * Parses a script expression by recursive descent, one function per precedence level from lowest
 * to highest: or, and, a single comparison or a leading not, plus and minus, times and divide,
 * then factors. Each level returns an ExpressionPointer that may be null after a reported error.
 * The levels above still build nodes around that null, and evaluation later counts it as 0.
 * Parentheses, not and unary minus take a NestingLevel before recursing, and tooDeep caps each
 * node's depth, so neither the recursion nor the built tree grows without limit. parseConditions
 * reads a brace-enclosed list of such expressions.
 */
#include "engine/script/expression_parser.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/language/parse_context.h"

namespace engine {

namespace {

struct OperatorRow {
    std::string_view token;
    BinaryOperation operation;
};

using LevelParser = ExpressionPointer (*)(ParseContext&);

// Declared ahead because the levels call each other in a cycle through not, unary minus and
// parentheses.
ExpressionPointer parseAndExpression(ParseContext& context);
ExpressionPointer parseRelation(ParseContext& context);
ExpressionPointer parseSum(ParseContext& context);
ExpressionPointer parseTerm(ParseContext& context);
ExpressionPointer parseFactor(ParseContext& context);

// `depth` counts the nodes on the longest path down, the operand at its end included.
bool tooDeep(ParseContext& context, std::uint32_t depth) {
    // A node directly over a leaf has depth 2, so the limit lets a chain of kMaxOperatorChain
    // operators stand above its operands.
    if (depth <= kMaxOperatorChain + 1) {
        return false;
    }
    context.reportError("expression nested too deeply");
    return true;
}

// Returns the operation of the first row whose token is current, or null when none matches, which
// ends a level's loop.
BinaryOperation operatorAt(const ParseContext& context, std::initializer_list<OperatorRow> rows) {
    for (const OperatorRow& row : rows) {
        if (context.tokenIs(row.token)) {
            return row.operation;
        }
    }
    return nullptr;
}

// operand, then any number of (operator operand), grouped to the left. Builds its node even when
// an operand came back empty; stops only where no operator follows or the tree grows too deep.
ExpressionPointer parseLeftAssociative(ParseContext& context, LevelParser operand,
                                       std::initializer_list<OperatorRow> rows) {
    // Left grouping: 10 - 3 - 2 builds (10 - 3) - 2 and gives 5, not 9.
    ExpressionPointer left = operand(context);
    while (BinaryOperation operation = operatorAt(context, rows)) {
        context.nextToken();
        ExpressionPointer right = operand(context);
        // Past the limit, the right operand just parsed is dropped and the tree built so far is
        // returned.
        if (tooDeep(context, 1 + std::max(depthOf(left), depthOf(right)))) {
            return left;
        }
        left = std::make_unique<BinaryOp>(std::move(left), std::move(right), operation);
    }
    return left;
}

ExpressionPointer parseAndExpression(ParseContext& context) {
    return parseLeftAssociative(context, parseRelation, {{"and", operation::logicalAnd}});
}

ExpressionPointer parseRelation(ParseContext& context) {
    if (context.tokenIs("not")) {
        const NestingLevel level(context);
        if (!level.ok()) {
            return nullptr;
        }
        context.nextToken();
        // not takes a whole or-expression, so not %a and %b negates the conjunction, not %a alone.
        ExpressionPointer operand = parseOrExpression(context);
        if (tooDeep(context, 1 + depthOf(operand))) {
            return nullptr;
        }
        return std::make_unique<UnaryOp>(std::move(operand), operation::logicalNot);
    }
    ExpressionPointer left = parseSum(context);
    // At most one comparison is taken here, below and and or, so %a < 3 and %b > 0 groups as two
    // tests joined by and; a second comparison token is left for the caller.
    const BinaryOperation comparison = operatorAt(context, {{"==", operation::equal},
                                                            {"<>", operation::notEqual},
                                                            {"<", operation::less},
                                                            {">", operation::greater},
                                                            {"<=", operation::lessOrEqual},
                                                            {">=", operation::greaterOrEqual}});
    if (comparison == nullptr) {
        return left;
    }
    context.nextToken();
    ExpressionPointer right = parseSum(context);
    if (tooDeep(context, 1 + std::max(depthOf(left), depthOf(right)))) {
        return left;
    }
    return std::make_unique<BinaryOp>(std::move(left), std::move(right), comparison);
}

ExpressionPointer parseSum(ParseContext& context) {
    return parseLeftAssociative(context, parseTerm,
                                {{"+", operation::add}, {"-", operation::subtract}});
}

ExpressionPointer parseTerm(ParseContext& context) {
    return parseLeftAssociative(context, parseFactor,
                                {{"*", operation::multiply}, {"/", operation::divide}});
}

ExpressionPointer parseVariableRef(ParseContext& context, VariableRef::Kind kind) {
    context.nextToken();
    if (!context.isIdentifier()) {
        context.reportError("variable name expected");
        return nullptr;
    }
    auto reference = std::make_unique<VariableRef>(kind, context.token());
    context.nextToken();
    return reference;
}

ExpressionPointer parseFactor(ParseContext& context) {
    if (context.tokenIs("-")) {
        // Unary minus takes the whole sum after it: - 2 + 3 is -5.
        const NestingLevel level(context);
        if (!level.ok()) {
            return nullptr;
        }
        context.nextToken();
        // So 3 * - 2 + 1 reads as 3 * -(2 + 1), which is -9.
        ExpressionPointer operand = parseSum(context);
        if (tooDeep(context, 1 + depthOf(operand))) {
            return nullptr;
        }
        return std::make_unique<UnaryOp>(std::move(operand), operation::negate);
    }
    if (context.isNumber()) {
        // Cut to 16 bits like the arithmetic: 40000 becomes -25536.
        auto constant = std::make_unique<Constant>(static_cast<std::int16_t>(
            static_cast<std::uint16_t>(static_cast<std::uint32_t>(context.tokenInteger()))));
        context.nextToken();
        return constant;
    }
    if (context.tokenIs("true") || context.tokenIs("false")) {
        auto constant = std::make_unique<Constant>(context.tokenIs("true") ? 1 : 0);
        context.nextToken();
        return constant;
    }
    if (context.tokenIs("%")) {
        return parseVariableRef(context, VariableRef::Kind::variable);
    }
    if (context.tokenIs("#")) {
        return parseVariableRef(context, VariableRef::Kind::timer);
    }
    // In factor position a star opens a numeric function call; after an operand it is
    // multiplication, which parseTerm takes.
    if (context.tokenIs("*")) {
        context.nextToken();
        if (!context.isIdentifier()) {
            context.reportError("name of numeric function expected");
            return nullptr;
        }
        return parseNumericFunction(context);
    }
    if (context.tokenIs("(")) {
        const NestingLevel level(context);
        if (!level.ok()) {
            return nullptr;
        }
        context.nextToken();
        // Inside parentheses the full grammar starts again from or.
        ExpressionPointer inner = parseOrExpression(context);
        if (!context.tokenIs(")")) {
            context.reportError("unexpected ')'");
            return nullptr;
        }
        context.nextToken();
        return inner;
    }
    context.reportError("invalid numeric expression factor");
    return nullptr;
}

}  // namespace

ExpressionPointer parseOrExpression(ParseContext& context) {
    return parseLeftAssociative(context, parseAndExpression, {{"or", operation::logicalOr}});
}

std::unique_ptr<ConditionList> parseConditions(ParseContext& context) {
    if (!context.tokenIs("{")) {
        context.reportError("'(' expected after 'conditions'");
        return nullptr;
    }
    context.nextToken();
    auto conditions = std::make_unique<ConditionList>();
    // Each condition is one complete or-expression; the list ends at the closing brace or at the
    // first reported error.
    while (!context.tokenIs("}") && context.noError()) {
        ExpressionPointer condition = parseOrExpression(context);
        if (!condition) {
            return nullptr;
        }
        conditions->append(std::move(condition));
    }
    // Consumes the token that ended the loop, normally the closing brace.
    context.nextToken();
    return conditions;
}

}  // namespace engine
