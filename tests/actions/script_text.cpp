/*
 * Runs the action parser on a script text the way a script file would hold it, with a capturing
 * console swapped into the platform services for the call, and returns the parsed statement, the
 * token the parser stopped on and anything the parse printed.
 */
#include "tests/actions/script_text.h"

#include "engine/actions/action_catalogue.h"
#include "engine/language/parse_context.h"
#include "engine/language/scramble.h"
#include "platform/console/console.h"
#include "platform/context.h"

namespace testing_support {

ParsedText parseActionText(const std::string& text) {
    platform::CapturedConsole console;
    platform::Context services = platform::context();
    services.console = &console;
    platform::ContextScope scope(services);

    // The parser reads text in its stored, scrambled form, so plain test text is scrambled first.
    const std::string stored = engine::scrambleText(text);
    engine::ParseContext context(stored);
    ParsedText parsed;
    parsed.statement = engine::parseAction(context);
    parsed.nextToken = context.token().text();
    parsed.printed = console.text();
    return parsed;
}

}  // namespace testing_support
