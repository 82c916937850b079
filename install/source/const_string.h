#pragma once
// A read-only text that is the rest of a seekable stream from where it was made: it holds no
// characters, so a file is never loaded whole; each character is read from the stream when asked.

#include <cstdint>

#include "install/source/checked_string.h"

namespace install {

class Stream;

class ConstString {
  public:
    // The view runs from the stream's current position to its end.
    explicit ConstString(Stream& stream);
    ConstString(const ConstString& copyMe) = default;
    // The suffix of `copyMe` from `startingPosition` on.
    ConstString(const ConstString& copyMe, std::uint32_t startingPosition);
    ConstString& operator=(const ConstString&) = default;

    std::uint32_t length() const { return length_; }
    // Seeks to the character, reads it and seeks back to the start of the view.
    char operator[](std::uint32_t i) const;
    CheckedString substring(std::uint32_t start, std::uint32_t len) const;

    bool invariant() const { return true; }

  private:
    Stream* stream_;
    std::uint32_t length_ = 0;
    std::uint32_t start_ = 0;
};

}  // namespace install
