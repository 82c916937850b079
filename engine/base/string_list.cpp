/*
 * Wraps a vector of String. erase ignores an index past the end and clips the run to the end, so
 * index 3 of five entries with count 10 removes the last two.
 */
#include "engine/base/string_list.h"

namespace engine {

void StringList::resize(std::uint32_t count, const String& fill) {
    entries_.resize(count, fill);
}

void StringList::erase(std::uint32_t index, std::uint32_t count) {
    if (index >= entries_.size()) {
        return;
    }
    const auto available = static_cast<std::uint32_t>(entries_.size()) - index;
    const std::uint32_t removed = count < available ? count : available;
    entries_.erase(entries_.begin() + index, entries_.begin() + index + removed);
}

void StringList::append(const String& value, std::uint32_t count) {
    entries_.insert(entries_.end(), count, value);
}

}  // namespace engine
