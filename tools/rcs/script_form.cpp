#include "tools/rcs/script_form.h"

namespace rcs {

bool isPlainText(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte >= '\t' && byte <= '\r';
        const bool printable = byte >= ' ' && byte <= '~';
        if (!control && !printable) {
            return false;
        }
    }
    return true;
}

ScriptForm detectForm(std::string_view bytes) {
    return isPlainText(bytes) ? ScriptForm::plain : ScriptForm::stored;
}

}  // namespace rcs
