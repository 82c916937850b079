#pragma once
// The token reader under every script parser: turns a script file's stored bytes into tokens,
// counts lines and columns, offers the small token tests and conversions the parsers share, and
// records and prints the first parse error of the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/string.h"

namespace engine {

// One piece of an error message: a literal, a String (a keyword, a token) or a view.
class MessagePiece {
  public:
    MessagePiece(const char* text) : text_(text) {}           // NOLINT(google-explicit-constructor)
    MessagePiece(const String& text) : text_(text.view()) {}  // NOLINT(google-explicit-constructor)
    MessagePiece(std::string_view text) : text_(text) {}      // NOLINT(google-explicit-constructor)
    std::string_view text() const { return text_; }

  private:
    std::string_view text_;
};

// The stack that parsing, running and freeing a script at the deepest nesting the parser allows
// (and with the longest chains of operators) needs, with room to spare: about 12 MiB in an
// optimised build and 40 MiB under AddressSanitizer, more than a program's first thread has.
// Programs that parse or run scripts give their work a thread with this much stack; the memory
// is only reserved, and pages are used as deep scripts reach them.
inline constexpr std::size_t kScriptStackBytes = std::size_t{256} << 20;

class ParseContext {
  public:
    // How the bytes are stored: scrambled as in script files, or plain text (for tools and tests).
    enum class Encoding { scrambled, plain };

    // Deepest nesting of blocks, `if`s (a whole else-if chain is one), parentheses, `not` and
    // unary minus one parse may enter, each counting one level: a hostile file of nothing but
    // opening parentheses must not exhaust the stack. Parsing and running a script this deep
    // needs kScriptStackBytes of stack.
    static constexpr int kMaxNesting = 10000;

    // Reads from `bytes`, which must outlive the context, and makes the text's first token
    // current at once.
    explicit ParseContext(std::string_view bytes, Encoding encoding = Encoding::scrambled);
    ParseContext(const ParseContext&) = delete;
    ParseContext& operator=(const ParseContext&) = delete;

    // Replaces the current token by the next one. At and after the end of the text every token
    // is the one character kEndOfText.
    void nextToken();
    // True once a read has found the text exhausted.
    bool atEnd() const { return atEnd_; }

    const String& token() const { return token_; }
    // Exact, case-sensitive comparison of the whole current token.
    bool tokenIs(std::string_view text) const { return token_.view() == text; }

    // A letter, then letters and digits only.
    bool isIdentifier() const;
    // Digits and periods only ("1.2.3" and "." pass).
    bool isNumber() const;
    // The token's leading decimal integer ("12.5" is 12; no digits give 0). Digits beyond the
    // 32-bit range wrap around.
    std::int32_t tokenInteger() const;
    // The token read as degrees (digits with at most one decimal point) and turned into a
    // panorama column 0 to 1535 on the scripts' compass: 0 degrees is column 1504, 7.5 is 0.
    std::uint16_t tokenBearing() const;

    // Records `head` as the message and prints the three lines of a parse error, unless an error
    // is recorded already: only the first error of a text is reported.
    void reportError(MessagePiece head, MessagePiece tail1 = "", MessagePiece tail2 = "");
    bool noError() const { return message_.empty(); }
    const String& message() const { return message_; }
    // The first error as it was printed: its whole message (head and tails) and the line and
    // column of that moment, which parsing moves on from.
    const std::string& errorText() const { return errorText_; }
    std::int32_t errorLine() const { return errorLine_; }
    std::int32_t errorColumn() const { return errorColumn_; }

    // Counters of the lookahead character, the one just after the current token: line 1-based,
    // column one more than the character's 1-based place in its line.
    std::int32_t line() const { return line_; }
    std::int32_t column() const { return column_; }

    // Parsers of nested constructs enter here and leave again; false (with a parse error
    // reported) when the nesting is too deep to go on.
    bool enterNesting();
    void leaveNesting() { --depth_; }

  private:
    void advance();

    String message_;
    String token_;
    std::string_view bytes_;
    std::size_t next_ = 0;
    Encoding encoding_;
    bool atEnd_ = false;
    char lookahead_ = ' ';
    std::int32_t column_ = 1;
    std::int32_t line_ = 1;
    int depth_ = 0;
    std::string errorText_;
    std::int32_t errorLine_ = 0;
    std::int32_t errorColumn_ = 0;
    std::string scratch_;  // the token as it grows, copied into token_ once it is whole
};

// Holds one level of nesting for a parser's scope.
class NestingLevel {
  public:
    explicit NestingLevel(ParseContext& context) : context_(context), ok_(context.enterNesting()) {}
    ~NestingLevel() { context_.leaveNesting(); }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    // False when this level is one too many; the error is reported already.
    bool ok() const { return ok_; }

  private:
    ParseContext& context_;
    bool ok_;
};

// The fixed character classes of the language (no locale applies).
bool isScriptSpace(char c);
bool isScriptDigit(char c);
bool isScriptLetter(char c);

}  // namespace engine
