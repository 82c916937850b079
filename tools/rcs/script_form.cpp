#include "tools/rcs/script_form.h"

namespace rcs {

bool isPlainText(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte >= '\t' && byte <= '\r';
        const bool printable = byte >= ' ' && byte <= '~';
        // DOS editors end a text file with this mark; no character of a script is stored as it.
        const bool endOfFileMark = byte == 0x1A;
        if (!control && !printable && !endOfFileMark) {
            return false;
        }
    }
    return true;
}

ScriptForm detectForm(std::string_view bytes) {
    return isPlainText(bytes) ? ScriptForm::plain : ScriptForm::stored;
}

}  // namespace rcs
