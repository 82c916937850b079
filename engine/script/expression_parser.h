#pragma once
// The grammar of conditions and expressions, loosest binding first: or, and, relation (with
// `not` over a whole or-expression), sum, term, factor. Each parser starts on its construct's
// first token and leaves the token after it current; nothing is returned when it fails.

#include <memory>

#include "engine/script/expression.h"

namespace engine {

class ParseContext;

// `{` conditions `}`: or-expressions one after the other, without separators.
std::unique_ptr<ConditionList> parseConditions(ParseContext& context);
ExpressionPointer parseOrExpression(ParseContext& context);
// Entered on the function's name, after the `*`.
ExpressionPointer parseNumericFunction(ParseContext& context);

// The longest path of nodes an expression may have, so that evaluating or destroying it cannot
// exhaust the stack however long a script's chain of operators is.
inline constexpr std::uint32_t kMaxExpressionDepth = 1000;

}  // namespace engine
