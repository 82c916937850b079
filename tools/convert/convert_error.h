#pragma once
// The one way the converters report a problem: a message for the author, naming the file.

#include <stdexcept>
#include <string>

namespace tools::convert {

struct ConvertError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace tools::convert
