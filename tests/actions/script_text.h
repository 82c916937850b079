#pragma once
// Parses one action from a script text, stored scrambled as in a script file, and keeps what the
// parse printed.

#include <string>

#include "engine/language/statement.h"

namespace testing_support {

struct ParsedText {
    engine::StatementPointer statement;
    std::string nextToken;  // the current token once the parser returned
    std::string printed;    // the parse error's lines, if any
};

ParsedText parseActionText(const std::string& text);

}  // namespace testing_support
