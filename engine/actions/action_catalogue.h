#pragma once
// The action keywords of the script language: everything a statement can do besides blocks,
// `if` and assignments.

#include "engine/base/string.h"
#include "engine/language/statement.h"

namespace engine {

class ParseContext;
struct NamedActionKind;

// Entered with the current token being the statement's first token. When it is one of the action
// keywords, parses the whole action up to and including its closing `;` (reporting, never
// failing) and returns it. For any other token returns nothing and consumes nothing, so that the
// statement parser can report the unknown word.
StatementPointer parseAction(ParseContext& context);

// The keyword, extension and operation of a one-name action, or nullptr when `keyword` is not one.
const NamedActionKind* findNamedActionKind(const String& keyword);

}  // namespace engine
