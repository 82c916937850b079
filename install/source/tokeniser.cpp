/*
 * Tokeniser scans a ConstString forward from currentPosition_. Each readWhile first skips
 * whitespace when skipping is on, then takes the longest run the predicate accepts and returns it
 * as a CheckedString. atEnd_ is cleared at the start of every read and set when the skip or the
 * run reaches the end of the text.
 */
#include "install/source/tokeniser.h"

#include "install/source/contract.h"

namespace install {

bool isWhitespace(char c) {
    // Tab, line feed, vertical tab, form feed and carriage return (9 to 13), and space.
    return (c >= 9 && c <= 13) || c == ' ';
}

Tokeniser::Tokeniser(const ConstString& s) : string_(s) {}

CheckedString Tokeniser::readWhile(const Predicate& predicate) {
    const std::uint32_t originalPosition = currentPosition_;
    const std::uint32_t length = string_.length();
    atEnd_ = false;
    if (skipWhitespace_) {
        while (currentPosition_ < length && isWhitespace(string_[currentPosition_])) {
            ++currentPosition_;
        }
        if (currentPosition_ >= length) {
            atEnd_ = true;
        }
    }
    const std::uint32_t postWhiteSpacePosition = currentPosition_;
    while (currentPosition_ < length && predicate(string_[currentPosition_])) {
        ++currentPosition_;
    }
    if (currentPosition_ >= length) {
        atEnd_ = true;
    }
    CheckedString result =
        currentPosition_ == postWhiteSpacePosition
            ? CheckedString("")
            : string_.substring(postWhiteSpacePosition, currentPosition_ - postWhiteSpacePosition);
    if (result.length() == 0) {
        // An empty run also undoes the whitespace skip, so the next read skips it again. atEnd_
        // stays set, which lets a read of trailing whitespace end a caller's loop.
        currentPosition_ = originalPosition;
    }
    // Postcondition: an empty result leaves the position unmoved, and any other result is exactly
    // the text between the skipped whitespace and the new position.
    require(result.length() == 0
                ? currentPosition_ == originalPosition
                : result == string_.substring(postWhiteSpacePosition,
                                              currentPosition_ - postWhiteSpacePosition),
            "result.length() == 0 ? currentPosition_ == originalPosition : result == "
            "string_.substring( postWhiteSpacePosition, currentPosition_ - "
            "postWhiteSpacePosition )");
    return result;
}

}  // namespace install
