/*
 * Keeps one process-wide observer and forwards each reported action to it; with no observer set,
 * reporting does nothing.
 */
#include "engine/actions/action_trace.h"

#include <string>
#include <utility>

namespace engine {

namespace {

ActionObserver& actionObserver() {
    // A function-local static is constructed on first use, so it exists before any set or report.
    static ActionObserver observer;
    return observer;
}

}  // namespace

void setActionObserver(ActionObserver observer) {
    actionObserver() = std::move(observer);
}

void reportAction(const char* keyword, const String& argument) {
    if (const ActionObserver& observer = actionObserver()) {
        observer(keyword, argument);
    }
}

void reportAction(const char* keyword, std::int32_t argument) {
    if (const ActionObserver& observer = actionObserver()) {
        observer(keyword, String(std::to_string(argument).c_str()));
    }
}

}  // namespace engine
