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

// The most operators an expression may have on one path from its top down to an operand: a chain
// of operators builds its tree without nesting the parse, but evaluating and freeing the tree go
// down it one call per operator, so its length is bounded like nesting is.
inline constexpr std::uint32_t kMaxOperatorChain = 10000;

}  // namespace engine
