#pragma once
// Telling a stored (scrambled) script file from a plain-text one. A script's text is made of
// printable characters, blanks and line ends; stored, the blank and the line feed become bytes
// above 127, so a stored script with a blank or a line end in it never reads as text.

#include <string_view>

namespace rcs {

// Every byte is a tab, a line feed, a vertical tab, a form feed, a carriage return, a printable
// 7-bit character or the DOS end-of-file mark.
bool isPlainText(std::string_view bytes);

enum class ScriptForm { plain, stored };

// Plain when the bytes are text; otherwise stored, as the engine reads every script file.
ScriptForm detectForm(std::string_view bytes);

}  // namespace rcs
