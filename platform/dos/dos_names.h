#pragma once
// 8.3 names and DOS wildcard matching. DOS compares a search pattern with a name field by field:
// an 8-character name and a 3-character extension, each padded with blanks.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform::dos {

// The name and extension fields of a name or pattern, blank padded, as DOS stores them.
using NameFields = std::array<char, 11>;

// A name a DOS directory entry could hold: 1-8 characters, optionally a dot and 1-3 more, made of
// letters, digits, bytes from 128 up and ! # $ % & ' ( ) - @ ^ _ ` { } ~.
bool isShortName(std::string_view name);

// The fields of a short name, or of "." and "..".
NameFields nameFields(std::string_view name);

// The short name DOS makes of a name too long for a directory entry: the part before the dot cut
// to 8 characters and the extension to 3, the case kept ("strgarden.RCS" is "strgarde.RCS").
// Nothing when the name already fits, or when DOS would refuse it whatever its length: a second
// dot, nothing before the dot, or a character no entry can hold.
std::optional<std::string> cutName(std::string_view name);

// The fields of a search pattern, where '*' fills the rest of its field with '?' and characters
// past the end of a field are dropped, as DOS drops them. Nothing when the pattern could not
// match any short name.
std::optional<NameFields> patternFields(std::string_view pattern);

// '?' matches any character, the padding included; letters match either case.
bool matches(const NameFields& pattern, const NameFields& name);

// A name or path as DOS reports it: ASCII letters in upper case, every other byte as it is.
std::string upperCase(std::string_view text);

}  // namespace platform::dos
