#pragma once
// The installer's own owned, zero-terminated text, whose operations check their contracts.

#include <cstdint>
#include <string>
#include <string_view>

#include "install/source/contract.h"

namespace install {

class Stream;

class CheckedString {
  public:
    CheckedString() : CheckedString("") {}
    CheckedString(const char* s, SourceLocation caller = SourceLocation::current());
    // Text that may be cut out of a file: it ends at its first zero byte, as a C text would.
    explicit CheckedString(std::string_view s);
    CheckedString(const CheckedString& s);
    CheckedString& operator=(const CheckedString& s);
    CheckedString& operator=(const char* s);

    std::uint32_t length() const { return len_; }
    const char* text() const { return str_.c_str(); }
    std::string_view view() const { return str_; }
    char operator[](std::uint32_t i) const;

    bool operator==(const CheckedString& other) const { return str_ == other.str_; }
    bool operator==(const char* other) const { return str_ == other; }
    // Ordered as strcmp orders them: by unsigned bytes.
    auto operator<=>(const CheckedString& other) const { return str_ <=> other.str_; }

    void writeTo(Stream& stream) const;

    bool invariant() const;

  private:
    void assign(const char* s);

    std::uint32_t len_ = 0;
    std::string str_;
};

}  // namespace install
