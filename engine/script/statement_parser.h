#pragma once
// Recognises a statement by its first token: a block, an assignment, an `if`, or one of the
// action keywords. Starts on the statement's first token and leaves the token after it current;
// returns nothing when the statement fails, which makes every enclosing construct fail too.

#include "engine/language/statement.h"

namespace engine {

class ParseContext;

StatementPointer parseStatement(ParseContext& context);

}  // namespace engine
