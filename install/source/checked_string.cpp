/*
 * Implements CheckedString as a std::string plus a cached length. Every path that changes the text
 * goes through assign, which sets both, and invariant() checks that the cached length still equals
 * strlen of the stored text. Contract checks before and after each change end the installer when
 * one fails.
 */
#include "install/source/checked_string.h"

#include <cstring>

#include "install/source/contract.h"
#include "install/source/stream.h"

namespace install {

CheckedString::CheckedString(const char* s, SourceLocation caller) {
    require(s != nullptr, "isValid( s )");
    assign(s);
    require(length() == std::strlen(s), "length() == strlen( s )");
    requireInvariant(invariant(), caller);
}

// Cuts the view at its first zero byte, so "ab\0cd" becomes the two-character "ab" and the length
// check in the delegated constructor holds.
CheckedString::CheckedString(std::string_view s)
    : CheckedString(std::string(s.substr(0, s.find('\0'))).c_str()) {}

CheckedString::CheckedString(const CheckedString& s) : len_(s.len_), str_(s.str_) {
    requireInvariant(invariant(), SourceLocation::current());
}

CheckedString& CheckedString::operator=(const CheckedString& s) {
    if (this != &s) {
        *this = s.text();
    }
    return *this;
}

CheckedString& CheckedString::operator=(const char* s) {
    require(s != nullptr, "isValid( s )");
    requireInvariant(invariant(), SourceLocation::current());
    // Skips the copy when the pointer is this string's own buffer.
    if (s != str_.c_str()) {
        assign(s);
    }
    requireInvariant(invariant(), SourceLocation::current());
    return *this;
}

char CheckedString::operator[](std::uint32_t i) const {
    require(i < length(), "i < length()");
    requireInvariant(invariant(), SourceLocation::current());
    return str_[i];
}

void CheckedString::writeTo(Stream& stream) const {
    stream.write(str_);
}

bool CheckedString::invariant() const {
    return len_ == std::strlen(str_.c_str());
}

void CheckedString::assign(const char* s) {
    // The buffer is kept and only grows: assigning a shorter text reuses it.
    str_.assign(s);
    len_ = static_cast<std::uint32_t>(str_.size());
}

}  // namespace install
