#pragma once
// The steps every action parser is made of. Each step reads the next token and checks it; a
// token that fails the check is reported and still counts as the expected one, so the parse reads
// on from the token after it.

#include <cstdint>

#include "engine/base/string.h"

namespace engine {

class ParseContext;

// The error message of one step: a head and two tails, printed one after the other.
struct StepMessage {
    const char* head;
    const char* tail1 = "";
    const char* tail2 = "";
};

// Reads the next token and reports `message` unless it is `symbol`.
void expectSymbol(ParseContext& context, const char* symbol, const StepMessage& message);
// Checks the current token, without reading, and reports `message` unless it is `symbol`.
void checkSymbol(ParseContext& context, const char* symbol, const StepMessage& message);
// Reads the next token and reports `message` unless it is an identifier; returns the token.
String expectName(ParseContext& context, const StepMessage& message);
// Reads the next token and reports `message` unless it is a number; returns the token as a
// bearing, whatever it was.
std::int32_t expectBearing(ParseContext& context, const StepMessage& message);

}  // namespace engine
