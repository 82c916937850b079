/*
 * Reads a script one character at a time through advance, which unscrambles stored bytes and keeps
 * the line and column counters. nextToken groups those characters into tokens and stays one
 * character ahead of the current token. The token tests and conversions read only the current
 * token. reportError keeps the first error's message and position and prints them when the
 * platform context has a console.
 */
#include "engine/language/parse_context.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/language/scramble.h"
#include "platform/console/console.h"
#include "platform/context.h"

namespace engine {

// Spaces and the control characters from tab through carriage return count as white space.
bool isScriptSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isScriptDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isScriptLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

ParseContext::ParseContext(std::string_view bytes, Encoding encoding)
    : bytes_(bytes), encoding_(encoding) {
    nextToken();
}

// Past the end, every call sets the lookahead to kEndOfText again, so callers may keep reading.
void ParseContext::advance() {
    if (next_ < bytes_.size()) {
        const auto stored = static_cast<std::uint8_t>(bytes_[next_++]);
        lookahead_ = encoding_ == Encoding::scrambled ? static_cast<char>(unscrambleByte(stored))
                                                      : static_cast<char>(stored);
    } else {
        atEnd_ = true;
        lookahead_ = kEndOfText;
    }
    if (column_ < std::numeric_limits<std::int32_t>::max()) {
        ++column_;
    }
    // The newline itself restarts the column at 1, so the first character of the next line gets
    // column 2.
    if (lookahead_ == '\n') {
        column_ = 1;
        if (line_ < std::numeric_limits<std::int32_t>::max()) {
            ++line_;
        }
    }
}

void ParseContext::nextToken() {
    scratch_.clear();
    while (isScriptSpace(lookahead_) && !atEnd_) {
        advance();
    }
    // A word starts with a letter or digit and may then take periods too, so "12.5" and "a.b" are
    // single tokens, while a lone "." is not.
    if (isScriptDigit(lookahead_) || isScriptLetter(lookahead_)) {
        do {
            scratch_.push_back(lookahead_);
            advance();
        } while (isScriptDigit(lookahead_) || isScriptLetter(lookahead_) || lookahead_ == '.');
    } else {
        const char first = lookahead_;
        scratch_.push_back(first);
        advance();
        // Joins the operators "<=", "<>", ">=" and "==" into one token; "=<" stays two tokens.
        if ((first == '<' && (lookahead_ == '=' || lookahead_ == '>')) ||
            ((first == '>' || first == '=') && lookahead_ == '=')) {
            scratch_.push_back(lookahead_);
            advance();
        }
    }
    token_.assign(scratch_.data(), static_cast<std::uint32_t>(scratch_.size()));
}

bool ParseContext::isIdentifier() const {
    const std::string_view text = token_.view();
    if (text.empty() || !isScriptLetter(text[0])) {
        return false;
    }
    for (const char c : text.substr(1)) {
        if (!isScriptLetter(c) && !isScriptDigit(c)) {
            return false;
        }
    }
    return true;
}

bool ParseContext::isNumber() const {
    for (const char c : token_.view()) {
        if (!isScriptDigit(c) && c != '.') {
            return false;
        }
    }
    return true;
}

std::int32_t ParseContext::tokenInteger() const {
    const std::string_view text = token_.view();
    std::size_t i = 0;
    while (i < text.size() && isScriptSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulates unsigned, so that too many digits wrap instead of overflowing a signed value.
    std::uint32_t value = 0;
    for (; i < text.size() && isScriptDigit(text[i]); ++i) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

std::uint16_t ParseContext::tokenBearing() const {
    // The longest prefix of digits with at most one decimal point.
    const std::string_view text = token_.view();
    std::size_t length = 0;
    bool point = false;
    for (; length < text.size(); ++length) {
        const char c = text[length];
        if (c == '.' && !point) {
            point = true;
        } else if (!isScriptDigit(c)) {
            break;
        }
    }
    // No digits, or more degrees than a double holds (as degrees or as columns): no bearing,
    // the column of 0 degrees.
    double column = 1504.0;
    const std::string_view number = text.substr(0, length);
    double degrees = 0.0;
    if (number.find_first_of("0123456789") != std::string_view::npos &&
        std::from_chars(number.data(), number.data() + number.size(), degrees,
                        std::chars_format::fixed)
                .ec == std::errc()) {
        // Maps degrees onto 1536 columns and shifts by 1504: 90 degrees gives 1888, which fmod
        // brings to 352, and 360 degrees gives 3040 and returns to 1504.
        const double columns = std::trunc(degrees / 360.0 * 1536.0 + 1504.0);
        // Degrees large enough to overflow turn to infinity here, and the default column is kept.
        if (std::isfinite(columns)) {
            column = columns;
        }
    }
    return static_cast<std::uint16_t>(std::fmod(column, 1536.0));
}

// message_ holds only the head, because noError tests its emptiness; the full text goes to
// errorText_. The position recorded is that of the lookahead when the error is found.
void ParseContext::reportError(MessagePiece head, MessagePiece tail1, MessagePiece tail2) {
    if (!noError()) {
        return;
    }
    const std::string_view headText = head.text();
    message_.assign(headText.data(), static_cast<std::uint32_t>(headText.size()));
    if (message_.empty()) {
        message_ = "?";  // an empty head must still count as an error
    }

    errorText_.assign(headText).append(tail1.text()).append(tail2.text());
    errorLine_ = line_;
    errorColumn_ = column_;

    std::string lines = "Iv Script Parse error @ l " + std::to_string(line_) + ", c " +
                        std::to_string(column_) + "\n";
    lines.append("error : ").append(headText).append(tail1.text()).append(tail2.text());
    lines.append("\noffending token : [").append(token_.view()).append("]\n");
    if (platform::Console* console = platform::context().console) {
        console->write(lines);
    }
}

bool ParseContext::enterNesting() {
    // The count rises even when entry fails, so the leaveNesting in NestingLevel's destructor
    // keeps it balanced; depth 10000 passes and 10001 fails.
    ++depth_;
    if (depth_ > kMaxNesting) {
        reportError("script nested too deeply");
        return false;
    }
    return true;
}

}  // namespace engine
