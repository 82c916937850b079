#include "engine/actions/action_catalogue.h"

namespace engine {

// The catalogue of action keywords is filled in by the action parsers.
StatementPointer parseAction(ParseContext&) {
    return nullptr;
}

}  // namespace engine
