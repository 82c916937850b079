/*
 * Turns script text into the engine's stored form and back by reading the whole input, passing
 * every byte through the engine's scramble or unscramble, and writing the result. Each direction
 * first guesses the input's form with detectForm and isPlainText and, unless forced, refuses input
 * that is already in the target form.
 */
#include "tools/rcs/transcode.h"

#include "engine/language/scramble.h"
#include "tools/rcs/host_files.h"
#include "tools/rcs/script_form.h"

namespace rcs {

bool encodeFile(const std::string& input, const std::string& output, bool force,
                std::string& error) {
    std::string bytes;
    if (!readWholeFile(input, bytes, error)) {
        return false;
    }
    // Counts as stored only when the bytes are not text yet unscramble to text, so binary bytes
    // that are not a script still get encoded.
    if (!force && detectForm(bytes) == ScriptForm::stored &&
        isPlainText(engine::unscrambleText(bytes))) {
        error = input + " is a stored script already (use --force to encode it again)";
        return false;
    }
    return writeWholeFile(output, engine::scrambleText(bytes), error);
}

bool decodeFile(const std::string& input, const std::string& output, bool force,
                std::string& error) {
    std::string bytes;
    if (!readWholeFile(input, bytes, error)) {
        return false;
    }
    const std::string text = engine::unscrambleText(bytes);
    // Empty input and plain input whose unscrambled bytes are also text both pass; only plain
    // input that would decode to non-text is refused.
    if (!force && !bytes.empty() && detectForm(bytes) == ScriptForm::plain && !isPlainText(text)) {
        error = input + " is plain text, not a stored script (use --force to decode it anyway)";
        return false;
    }
    return writeWholeFile(output, text, error);
}

}  // namespace rcs
