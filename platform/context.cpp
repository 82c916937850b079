/*
 * Keeps the services in one function-local static; ContextScope saves a copy, installs another,
 * restores.
 */
#include "platform/context.h"

namespace platform {

Context& context() {
    static Context services;
    return services;
}

ContextScope::ContextScope(const Context& services) : saved_(context()) {
    context() = services;
}

ContextScope::~ContextScope() {
    context() = saved_;
}

}  // namespace platform
