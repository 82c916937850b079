#pragma once
// Ordered name/value entries with a default value: variables, timers, verb icons. Entries keep
// the order in which they were added (saved games write them in that order); a name is found
// through an index of the first entry of each name, so a script that uses a great many names
// does not slow down with every new one.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/string.h"

namespace engine {

template <typename T>
class NameTable {
  public:
    struct Entry {
        String name;
        T value;
    };

    explicit NameTable(T defaultValue = T{}) : default_(defaultValue) {}

    // The value of the first entry named `name`, or the default; the table is not changed.
    T find(const String& name) const {
        const auto found = index_.find(name.view());
        return found != index_.end() ? entries_[found->second].value : default_;
    }

    // The value of the first entry named `name`, appended with the default value when there is
    // none.
    T& lookupOrAppend(const String& name) {
        const auto found = index_.find(name.view());
        if (found != index_.end()) {
            return entries_[found->second].value;
        }
        append(name, default_);
        return entries_.back().value;
    }

    // Appends an entry as it is, even when the name has one already (a table read from a file
    // keeps every entry the file holds); lookups still find the first.
    void append(const String& name, T value) {
        index_.try_emplace(std::string(name.view()), static_cast<std::uint32_t>(entries_.size()));
        entries_.push_back(Entry{name, value});
    }

    void clear() {
        entries_.clear();
        index_.clear();
    }

    // Counts timers down: every value above zero loses one; zero and negatives stay.
    void decrementPositive() requires std::is_arithmetic_v<T> {
        for (Entry& entry : entries_) {
            if (entry.value > 0) {
                entry.value = static_cast<T>(entry.value - 1);
            }
        }
    }

    std::uint32_t count() const { return static_cast<std::uint32_t>(entries_.size()); }
    const T& defaultValue() const { return default_; }
    // In the order they were added. Names change only through the table, which keeps its index.
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    // Hashes a name's bytes, so that a lookup needs no copy of the name.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> index_;
    T default_;
};

using ValueTable = NameTable<std::int16_t>;

}  // namespace engine
