#pragma once

namespace testing_support {

// Address-space limits and real allocation failures do not mix with the sanitizers' allocator,
// which reserves terabytes of shadow memory and aborts instead of failing an allocation.
constexpr bool builtWithSanitizers() {
#ifdef VRAMA_SANITIZED
    return true;
#else
    return false;
#endif
}

}  // namespace testing_support
