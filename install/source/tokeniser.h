#pragma once
// Cuts a ConstString into tokens: runs of characters for which a predicate holds, optionally after
// skipping whitespace (characters 9 to 13 and 32).

#include <cstdint>
#include <functional>

#include "install/source/checked_string.h"
#include "install/source/const_string.h"

namespace install {

bool isWhitespace(char c);

class Tokeniser {
  public:
    using Predicate = std::function<bool(char)>;

    explicit Tokeniser(const ConstString& s);

    void setSkipWhitespace(bool skip) { skipWhitespace_ = skip; }
    bool skipWhitespace() const { return skipWhitespace_; }
    // Set when a read met the end of the text while skipping whitespace or reading a token.
    bool atEnd() const { return atEnd_; }
    std::uint32_t position() const { return currentPosition_; }

    // The longest run of characters from the current position (after whitespace, when skipping
    // is on) for which `predicate` holds. An empty run leaves the position where it was.
    CheckedString readWhile(const Predicate& predicate);

  private:
    ConstString string_;
    bool skipWhitespace_ = false;
    bool atEnd_ = false;
    std::uint32_t currentPosition_ = 0;
};

}  // namespace install
